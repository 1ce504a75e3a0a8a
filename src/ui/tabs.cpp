#include "ui/tabs.h"

#include "ui/app.h"
#include "ui/tab_settings.h"
#include "ui/tank_bar.h"

namespace veldora::ui {

std::vector<std::unique_ptr<Tab>> makeTabs(App&) {
  std::vector<std::unique_ptr<Tab>> tabs;
  tabs.push_back(std::make_unique<SettingsTab>());
  return tabs;
}

std::function<QWidget*()> defaultTankBar(App& app) {
  return [&app] { return buildTankBar(app); };
}

}  // namespace veldora::ui
