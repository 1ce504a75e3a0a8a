#include "ui/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the generated registration function where it is expanded, so it
// must be used outside any namespace.
static void registerBuiltinResources() {
  Q_INIT_RESOURCE(resources);
}

namespace veldora::ui {

void initResources() {
  [[maybe_unused]] static const bool registered = [] {
    registerBuiltinResources();
    return true;
  }();
}

}  // namespace veldora::ui
