#include "update/user_agent.h"

#include <gtest/gtest.h>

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
