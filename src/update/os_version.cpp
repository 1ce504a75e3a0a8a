#include "update/os_version.h"

namespace veldora::update {

OSVersion windowsVersion(unsigned long major, unsigned long minor, unsigned long build) {
  const bool eleven = major >= 10 && build >= 22000;
  return OSVersion{
      eleven ? "Windows 11" : "Windows 10",
      std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build)};
}

}  // namespace veldora::update
