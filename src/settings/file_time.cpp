#include <filesystem>
#include <system_error>

#include "settings/file_system.h"

namespace veldora::settings {

std::optional<std::chrono::system_clock::time_point> LastWriteTime(const std::string& path) {
  // Paths are UTF-8 on every system; the narrow constructor would read them in the ANSI code
  // page on Windows.
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) {
    return std::nullopt;
  }
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(written));
}

}  // namespace veldora::settings
