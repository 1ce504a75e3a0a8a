#pragma once

#include <memory>

#include "settings/store.h"

namespace veldora::ui {

class App;
struct AppParts;

struct RunOptions {
  // For the start-up benchmark only: report and quit once the window has been painted.
  bool QuitAfterFirstPaint = false;
};

// Loads the settings, builds and shows the window and tells the user, at most once, what
// went wrong with the settings file. The QApplication must exist.
std::unique_ptr<App> Start(settings::Store& store, AppParts parts, RunOptions options = {});

// The whole program on a store: the application with its metadata and icon, Start, and the
// event loop until the window is closed. Returns the exit code.
int Run(int& argc, char** argv, settings::Store& store, RunOptions options = {});

}  // namespace veldora::ui
