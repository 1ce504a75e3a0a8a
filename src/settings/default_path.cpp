/*
 * Builds the settings file's path from environment variables: first the platform's configuration
 * folder, then the vendor folder and the file name. The variable lookup is passed in as a
 * function, so the same rules work on a supplied environment and on the real one. Only text is
 * composed here; no folder is created or looked for.
 */
#include <cstdlib>

#include "settings/store.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace veldora::settings {
namespace {

constexpr std::string_view kVendorFolder = "Lumora.NET";
constexpr std::string_view kFileName = "settings.json";

// An empty variable counts as unset, so callers can use front() or back() on the result without a
// check.
std::optional<std::string> nonEmpty(const EnvLookup& getenv, const char* name) {
  auto value = getenv(name);
  if (!value || value->empty()) {
    return std::nullopt;
  }
  return value;
}

// The user's configuration folder as the system names it.
std::optional<std::string> configFolder(const EnvLookup& getenv) {
#if defined(_WIN32)
  return nonEmpty(getenv, "APPDATA");
#elif defined(__APPLE__)
  auto home = nonEmpty(getenv, "HOME");
  return home ? std::optional(*home + "/Library/Application Support") : std::nullopt;
#else
  // A relative $XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
  if (auto xdg = nonEmpty(getenv, "XDG_CONFIG_HOME"); xdg && xdg->front() == '/') {
    return xdg;
  }
  auto home = nonEmpty(getenv, "HOME");
  return home ? std::optional(*home + "/.config") : std::nullopt;
#endif
}

std::optional<std::string> systemGetenv(const char* name) {
#ifdef _WIN32
  // The wide form, so a user name outside the ANSI code page survives as UTF-8.
  const std::wstring wideName(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wideName.c_str());
  if (value == nullptr) {
    return std::nullopt;
  }
  const int length = WideCharToMultiByte(CP_UTF8, 0, value, -1, nullptr, 0, nullptr, nullptr);
  // The length includes the terminating zero, so 1 means an empty value and 0 a failed conversion;
  // both become empty text, which nonEmpty then treats as unset.
  if (length <= 1) {
    return std::string();
  }
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, value, -1, out.data(), length, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
#else
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
#endif
}

}  // namespace

std::expected<std::string, domain::Error> DefaultPath(const EnvLookup& getenv) {
  auto folder = configFolder(getenv);
  if (!folder) {
    return std::unexpected(domain::MakeError(domain::Code::StorageUnavailable));
  }
  std::string path = std::move(*folder);
  for (std::string_view part : {kVendorFolder, kFileName}) {
    // A folder that already ends in a separator gets no second one: with '/' as separator, "/cfg/"
    // and "/cfg" both give "/cfg/Lumora.NET/settings.json".
    if (path.back() != '/' && path.back() != PathSeparator()) {
      path += PathSeparator();
    }
    path += part;
  }
  return path;
}

std::expected<std::string, domain::Error> DefaultPath() {
  return DefaultPath(systemGetenv);
}

}  // namespace veldora::settings
