#include "update/user_agent.h"

#include <gtest/gtest.h>

#include <regex>
#include <utility>

#include "update/os_version.h"

namespace veldora::update {
namespace {

TEST(UserAgent, NamesProgramSystemAndLanguage) {
  const OSVersion os = osVersion();
  EXPECT_FALSE(os.Name.empty());
  EXPECT_FALSE(os.Version.empty());
  EXPECT_EQ(UserAgent("1.0.0", "en-GB"),
            "LumoraNET/1.0.0 (" + os.Name + "; " + os.Version + "; en-GB)");
}

#ifndef _WIN32
TEST(OSVersion, ReportsNoMoreThanMajorAndMinorOfTheKernel) {
  EXPECT_TRUE(std::regex_match(osVersion().Version, std::regex(R"(\d+(\.\d+)?|unknown)")))
      << osVersion().Version;
}
#endif

TEST(ReleaseMajorMinor, KeepsOnlyTheFirstTwoNumbers) {
  const std::pair<const char*, const char*> cases[] = {
      {"6.18.2-arch1-1", "6.18"},
      {"6.1.0-18-amd64", "6.1"},
      {"23.4.0", "23.4"},
      {"5.15.153.1-microsoft-standard-WSL2", "5.15"},
      {"6.8", "6.8"},
      {"7", "7"},
      {"7-rc1", "7"},
      {"7.", "7"},
      {"10.x", "10"},
      {"", "unknown"},
      {"v6.1", "unknown"},
  };
  for (const auto& [release, want] : cases) {
    EXPECT_EQ(releaseMajorMinor(release), want) << release;
  }
}

TEST(WindowsVersion, ElevenIsToldApartByItsBuildNumber) {
  struct Case {
    unsigned long major, minor, build;
    OSVersion want;
  };
  const Case cases[] = {
      {10, 0, 22631, {"Windows 11", "10.0.22631"}}, {10, 0, 22000, {"Windows 11", "10.0.22000"}},
      {10, 0, 21999, {"Windows 10", "10.0.21999"}}, {10, 0, 19045, {"Windows 10", "10.0.19045"}},
      {6, 3, 22000, {"Windows 10", "6.3.22000"}},  // an old major number never reads as 11
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windowsVersion(c.major, c.minor, c.build), c.want) << c.want.Version;
  }
}

}  // namespace
}  // namespace veldora::update
