#include "domain/volume.h"

#include <gtest/gtest.h>

#include <limits>

namespace veldora::domain {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(LitersPer, KnowsTheThreeUnits) {
  EXPECT_EQ(litersPer("L").value(), 1);
  EXPECT_EQ(litersPer("US_gal").value(), 3.785411784);
  EXPECT_EQ(litersPer("Imperial_gal").value(), 4.54609);
  for (const char* unit : {"us_gal", "l", "", "gal"}) {
    auto liters = litersPer(unit);
    ASSERT_FALSE(liters.has_value()) << unit;
    EXPECT_EQ(liters.error().Text(), "INVALID_VOLUME (unit)") << unit;
  }
}

TEST(NetVolume, SubtractsWhatStandsInTheTankAndAddsTheWaterOutside) {
  struct Case {
    double Length, Width, Height, Displaced, Extra;
    double Gross, Net;
  };
  const Case cases[] = {
      {60, 30, 36, 0, 0, 64.8, 64.8},
      {100, 40, 50, 15, 5, 200, 190},
      {60, 30, 36, 64.8, 1, 64.8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Length << "x" << c.Width << "x" << c.Height);
    auto volume = NetVolume(c.Length, c.Width, c.Height, c.Displaced, c.Extra);
    ASSERT_TRUE(volume.has_value()) << volume.error().Text();
    EXPECT_NEAR(volume->GrossL, c.Gross, 1e-9);
    EXPECT_NEAR(volume->NetL, c.Net, 1e-9);
  }
}

TEST(NetVolume, RejectsTheFirstBadInputInOrder) {
  struct Case {
    const char* Name;
    double Length, Width, Height, Displaced, Extra;
    const char* Expected;
  };
  const Case cases[] = {
      {"zero height", 60, 30, 0, 0, 0, "INVALID_DIMENSION (height)"},
      {"width before height", 60, -30, 0, 0, 0, "INVALID_DIMENSION (width)"},
      {"length first", kNaN, -30, 0, -1, -1, "INVALID_DIMENSION (length)"},
      {"infinite length", kInf, 30, 36, 0, 0, "INVALID_DIMENSION (length)"},
      {"negative displaced", 60, 30, 36, -1, -1, "INVALID_VOLUME (displaced)"},
      {"NaN displaced", 60, 30, 36, kNaN, 0, "INVALID_VOLUME (displaced)"},
      {"negative extra", 60, 30, 36, 0, -1, "INVALID_VOLUME (extra)"},
      {"infinite extra", 60, 30, 36, 0, kInf, "INVALID_VOLUME (extra)"},
      {"decoration fills the tank", 60, 30, 36, 64.8, 0, "INVALID_VOLUME (displaced)"},
      {"more displaced than water", 60, 30, 36, 100, 5, "INVALID_VOLUME (displaced)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto volume = NetVolume(c.Length, c.Width, c.Height, c.Displaced, c.Extra);
    ASSERT_FALSE(volume.has_value());
    EXPECT_EQ(volume.error().Text(), c.Expected);
  }
}

}  // namespace
}  // namespace veldora::domain
