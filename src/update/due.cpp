#include "update/due.h"

namespace veldora::update {

bool Due(std::chrono::system_clock::time_point last, std::chrono::system_clock::time_point now) {
  if (last == std::chrono::system_clock::time_point{}) {
    return true;
  }
  // A last check in the future means the clock was set back; check rather than wait for it.
  return now - last >= std::chrono::hours(24) || last > now;
}

}  // namespace veldora::update
