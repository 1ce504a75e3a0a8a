// Helper of scripts/settings-crash-check.
//   seed DIR             saves save number 0 once
//   save DIR ACKS [MODE] saves numbered records in turn, each one number higher than what the
//                        file holds, until it is killed; prints "saving" once under way, and
//                        appends each number to the file ACKS only after its save succeeded
//   check DIR ACKED      verifies what a kill left: settings.json must hold save ACKED or the one
//                        after it, whole, and the next save must leave nothing but settings.json
//                        behind; prints "ok N tmp=T" with the number N it holds
// MODE breaks the store on purpose, to show that the check notices: "in-place" rewrites the file
// in place instead of replacing it, "early-ack" acknowledges a save before making it.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "settings/codec.h"
#include "settings/store.h"

namespace {

using namespace veldora::settings;

constexpr std::string_view kNumberPrefix = "save-";

// Save number n. Odd numbers are much longer than even ones, so a file cut short shows.
Settings record(unsigned long n) {
  Settings s = Defaults(n % 2 == 0 ? "en-GB" : "hr-HR");
  s.SkippedVersion = std::string(kNumberPrefix) + std::to_string(n);
  if (n % 2 == 1) {
    s.Gallon = "Imperial";
    for (int i = 0; i < 300; ++i) {
      s.Tanks.push_back({"t" + std::to_string(i), "Tank <" + std::to_string(i) + ">", 10.5 + i});
    }
    s.Mixes = {{"Macro", true, "500", {{"KNO3", "33", "99"}, {"MgSO4_7H2O", "20", "100"}}}};
    s.LastUpdateCheck = std::chrono::system_clock::time_point{std::chrono::seconds{1769869530}};
  }
  return s;
}

std::optional<unsigned long> parseNumber(std::string_view text) {
  unsigned long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return n;
}

// The save number a record carries.
std::optional<unsigned long> numberOf(const Settings& s) {
  std::string_view tag = s.SkippedVersion;
  if (!tag.starts_with(kNumberPrefix)) {
    return std::nullopt;
  }
  tag.remove_prefix(kNumberPrefix.size());
  return parseNumber(tag);
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int fail(const std::string& what) {
  std::fprintf(stderr, "FAIL %s\n", what.c_str());
  return 1;
}

// The store broken on purpose: the file truncated and written over where it stands.
bool saveInPlace(const std::string& path, const Settings& s) {
  const std::string text = Encode(s);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// Appends one line that a kill cannot tear: a single write of a few bytes.
bool acknowledge(int acks, unsigned long n) {
  const std::string line = std::to_string(n) + "\n";
  return ::write(acks, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

int save(const std::string& path, const std::string& acksPath, std::string_view mode) {
  if (mode != "" && mode != "in-place" && mode != "early-ack") {
    return fail("unknown mode " + std::string(mode));
  }
  const int acks = ::open(acksPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (acks < 0) {
    return fail("cannot open " + acksPath);
  }
  JSONStore store(path, "en-GB");
  const LoadResult loaded = store.Load();
  const auto last = numberOf(loaded.Settings);
  if (loaded.Err || !loaded.Report.BackupPath.empty() || !last) {
    return fail("the file to continue from does not hold a numbered save");
  }
  for (unsigned long n = *last + 1;; ++n) {
    if (mode == "early-ack" && !acknowledge(acks, n)) {
      return fail("acknowledge");
    }
    const bool saved =
        mode == "in-place" ? saveInPlace(path, record(n)) : store.Save(record(n)).has_value();
    if (!saved) {
      return fail("save");
    }
    if (mode != "early-ack" && !acknowledge(acks, n)) {
      return fail("acknowledge");
    }
    if (n == *last + 1) {
      // Tells the script that saving is under way, so its kill lands among the saves.
      std::puts("saving");
      std::fflush(stdout);
    }
  }
}

int check(const std::string& dir, const std::string& path, std::string_view ackedText) {
  const auto acked = parseNumber(ackedText);
  if (!acked) {
    return fail("not a save number: " + std::string(ackedText));
  }
  if (!std::filesystem::is_regular_file(path)) {
    return fail("settings.json is missing");
  }
  const Decoded file = Decode(readAll(path), Defaults("en-GB"));
  const auto n = numberOf(file.S);
  if (!file.Clean || !n || file.S != record(*n)) {
    return fail("settings.json does not hold a whole save");
  }
  // The save under way when the kill came may have landed; an acknowledged one must not be lost.
  if (*n != *acked && *n != *acked + 1) {
    return fail("settings.json holds save " + std::to_string(*n) + " but save " +
                std::to_string(*acked) + " was acknowledged");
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
      return fail("left behind: " + entry.path().filename().string());
    }
  }
  std::printf("ok %lu tmp=%d\n", *n, temporaries);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  const bool known = (mode == "seed" && argc == 3) ||
                     (mode == "save" && (argc == 4 || argc == 5)) || (mode == "check" && argc == 4);
  if (!known) {
    std::fprintf(stderr,
                 "usage: %s seed DIR | save DIR ACKS [in-place|early-ack] | check DIR ACKED\n",
                 argv[0]);
    return 2;
  }
  const std::string dir = argv[2];
  const std::string path = dir + "/settings.json";
  if (mode == "seed") {
    JSONStore store(path, "en-GB");
    return store.Save(record(0)) ? 0 : fail("seed");
  }
  if (mode == "check") {
    return check(dir, path, argv[3]);
  }
  return save(path, argv[3], argc == 5 ? argv[4] : "");
}
