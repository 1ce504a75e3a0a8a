#pragma once

#include <chrono>

namespace veldora::update {

// Whether the automatic update check should run. `last` is the time of the last successful
// check; the zero time point means there was none.
bool Due(std::chrono::system_clock::time_point last, std::chrono::system_clock::time_point now);

}  // namespace veldora::update
