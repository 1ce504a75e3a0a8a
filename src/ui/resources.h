#pragma once

namespace veldora::ui {

// Registers the built-in images (":/icon.png", ":/logo.png", ":/about.jpg"). They are
// compiled into the static ui library, whose registration the linker would otherwise drop;
// call this before loading any of them. Calling it again does nothing.
void initResources();

}  // namespace veldora::ui
