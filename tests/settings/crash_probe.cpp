// Helper of scripts/settings-crash-check. "seed DIR" saves the first record once; "save DIR"
// saves two different records in turn until it is killed, printing "saving" after the first; "check
// DIR" verifies what a kill left: settings.json must hold one of the two records whole, and a
// later save must leave nothing but settings.json behind.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "settings/codec.h"
#include "settings/store.h"

namespace {

using namespace veldora::settings;

Settings recordA() {
  Settings s = Defaults("en-GB");
  s.Theme = "day";
  return s;
}

// Much longer than A, so a file cut short by a kill would show.
Settings recordB() {
  Settings s = Defaults("hr-HR");
  s.Gallon = "Imperial";
  for (int i = 0; i < 300; ++i) {
    s.Tanks.push_back({"t" + std::to_string(i), "Tank <" + std::to_string(i) + ">", 10.5 + i});
  }
  s.Mixes = {{"Macro", true, "500", {{"KNO3", "33", "99"}, {"MgSO4_7H2O", "20", "100"}}}};
  s.LastUpdateCheck = std::chrono::system_clock::time_point{std::chrono::seconds{1769869530}};
  s.SkippedVersion = "1.2.0";
  return s;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int fail(const char* what) {
  std::fprintf(stderr, "FAIL %s\n", what);
  return 1;
}

int check(const std::string& dir, const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) {
    return fail("settings.json is missing");
  }
  const Decoded file = Decode(readAll(path), Defaults("en-GB"));
  const bool isA = file.S == recordA();
  if (!file.Clean || (!isA && file.S != recordB())) {
    return fail("settings.json holds neither record");
  }
  int temporaries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    temporaries += entry.path().extension() == ".tmp";
  }
  // A save removes a leftover only once it is old enough that no running save can own it;
  // this one runs as if that time had passed.
  JSONStore store(path, "en-GB", RealFileSystem(),
                  [] { return std::chrono::system_clock::now() + std::chrono::minutes(2); });
  if (!store.Save(file.S)) {
    return fail("the next save failed");
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename() != "settings.json") {
      std::fprintf(stderr, "FAIL left behind: %s\n", entry.path().filename().c_str());
      return 1;
    }
  }
  std::printf("ok %s tmp=%d\n", isA ? "A" : "B", temporaries);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s seed|save|check DIR\n", argv[0]);
    return 2;
  }
  const std::string_view mode = argv[1];
  const std::string dir = argv[2];
  const std::string path = dir + "/settings.json";
  if (mode == "check") {
    return check(dir, path);
  }
  JSONStore store(path, "en-GB");
  const Settings records[] = {recordA(), recordB()};
  for (unsigned long i = 0;; ++i) {
    if (!store.Save(records[i % 2])) {
      return fail("save");
    }
    if (mode == "seed") {
      return 0;
    }
    if (i == 0) {
      // Tells the script that saving is under way, so its kill lands among the saves.
      std::puts("saving");
      std::fflush(stdout);
    }
  }
}
