#include "ui/tabs.h"

#include "ui/app.h"
#include "ui/tab_about.h"
#include "ui/tab_co2calc.h"
#include "ui/tab_co2table.h"
#include "ui/tab_help.h"
#include "ui/tab_links.h"
#include "ui/tab_liquid.h"
#include "ui/tab_nutrients.h"
#include "ui/tab_remin.h"
#include "ui/tab_settings.h"
#include "ui/tab_water.h"
#include "ui/tank_bar.h"

namespace veldora::ui {

std::vector<std::unique_ptr<Tab>> makeTabs(App& app) {
  std::vector<std::unique_ptr<Tab>> tabs;
  tabs.push_back(std::make_unique<NutrientsTab>(app.Settings()));
  tabs.push_back(std::make_unique<LiquidTab>());
  tabs.push_back(std::make_unique<WaterTab>());
  tabs.push_back(std::make_unique<ReminTab>());
  tabs.push_back(std::make_unique<CO2CalcTab>());
  tabs.push_back(std::make_unique<CO2TableTab>());
  tabs.push_back(std::make_unique<SettingsTab>());
  tabs.push_back(std::make_unique<AboutTab>());
  tabs.push_back(std::make_unique<LinksTab>());
  tabs.push_back(std::make_unique<HelpTab>());
  return tabs;
}

std::function<QWidget*()> defaultTankBar(App& app) {
  return [&app] { return buildTankBar(app); };
}

}  // namespace veldora::ui
