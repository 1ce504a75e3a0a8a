#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace veldora::settings::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  // A new name each time, created exclusively: mkdtemp's guarantee on every system.
  TempDir() {
    const auto base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (;;) {
      path_ = base / ("veldora-settings-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) {
        break;
      }
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Runs the test in a fixed time zone given as a POSIX TZ rule (needs no zone database).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* rule) {
    if (const char* old = std::getenv("TZ")) {
      old_ = old;
    }
    setZone(rule);
  }
  ~ScopedTimeZone() { setZone(old_ ? old_->c_str() : nullptr); }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  static void setZone(const char* rule) {
#ifdef _WIN32
    // An empty value removes the variable.
    ::_putenv_s("TZ", rule != nullptr ? rule : "");
    ::_tzset();
#else
    rule != nullptr ? ::setenv("TZ", rule, 1) : ::unsetenv("TZ");
    ::tzset();
#endif
  }

  std::optional<std::string> old_;
};

}  // namespace veldora::settings::testing
