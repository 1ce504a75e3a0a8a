#include "domain/water.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

namespace veldora::domain {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(WaterChange, BlendsOldAndNewWater) {
  struct Case {
    Known Now, Fresh;
    double Fraction;
    Known Expected;
  };
  const Case cases[] = {
      {Known::Of(20), Known::Of(0), 0.5, Known::Of(10)},
      {Known::Of(20), Known::Of(5), 0.3, Known::Of(15.5)},
      // At the ends the side that does not count may be unknown.
      {Known{}, Known::Of(5), 1, Known::Of(5)},
      {Known::Of(20), Known{}, 0, Known::Of(20)},
      {Known{}, Known::Of(5), 0, Known{}},
      {Known{}, Known::Of(5), 0.5, Known{}},
      {Known::Of(20), Known{}, 0.5, Known{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Now.V << "/" << c.Now.OK << " " << c.Fresh.V << "/"
                                    << c.Fresh.OK << " at " << c.Fraction);
    auto after = WaterChange(c.Now, c.Fresh, c.Fraction);
    ASSERT_TRUE(after.has_value()) << after.error().Text();
    EXPECT_EQ(after->OK, c.Expected.OK);
    EXPECT_NEAR(after->V, c.Expected.V, 1e-12);
  }
}

TEST(WaterChange, RejectsAFractionOutsideZeroToOne) {
  for (double fraction : {1.2, -0.1, kNaN, kInf}) {
    auto after = WaterChange(Known::Of(20), Known::Of(5), fraction);
    ASSERT_FALSE(after.has_value()) << fraction;
    EXPECT_EQ(after.error().Text(), "INVALID_FRACTION (fraction)") << fraction;
  }
}

TEST(MixTarget, SplitsTheTotalBetweenTheSources) {
  struct Case {
    double A, B, Target, Total;
    double Fraction, VolumeA, VolumeB;
  };
  const Case cases[] = {
      {10, 0, 4, 50, 0.4, 20, 30}, {0, 10, 4, 50, 0.6, 30, 20},
      {10, 0, 10, 50, 1, 50, 0},  // only source A
      {10, 0, 0, 50, 0, 0, 50},   // only source B
      {8, 2, 5, 12, 0.5, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.A << " " << c.B << " -> " << c.Target);
    auto mix = MixTarget(c.A, c.B, c.Target, c.Total);
    ASSERT_TRUE(mix.has_value()) << mix.error().Text();
    EXPECT_NEAR(mix->FractionA, c.Fraction, 1e-12);
    EXPECT_NEAR(mix->VolumeA, c.VolumeA, 1e-12);
    EXPECT_NEAR(mix->VolumeB, c.VolumeB, 1e-12);
  }
}

TEST(MixTarget, UnreachableTargetCarriesTheRangeOfTheSources) {
  struct Case {
    double A, B, Target, Min, Max;
  };
  const Case cases[] = {
      {10, 0, 12, 0, 10},
      {0, 10, 12, 0, 10},
      {3, 9, 1, 3, 9},
      {5, 5, 6, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.A << " " << c.B << " -> " << c.Target);
    auto mix = MixTarget(c.A, c.B, c.Target, 50);
    ASSERT_FALSE(mix.has_value());
    EXPECT_EQ(mix.error().Text(), "UNREACHABLE_TARGET (target)");
    EXPECT_EQ(mix.error().Params, (std::map<std::string, double>{{"min", c.Min}, {"max", c.Max}}));
  }
}

TEST(MixTarget, OtherRejectionsInOrder) {
  struct Case {
    const char* Name;
    double A, B, Target, Total;
    const char* Expected;
  };
  const Case cases[] = {
      {"equal sources at the target", 5, 5, 5, 50, "NO_UNIQUE_SOLUTION (target)"},
      {"negative a", -1, -1, -1, 0, "UNKNOWN_CONCENTRATION (volume_a)"},
      {"b before the total", 10, -1, 4, 0, "UNKNOWN_CONCENTRATION (volume_b)"},
      {"NaN target", 10, 0, kNaN, 50, "UNKNOWN_CONCENTRATION (target)"},
      {"zero total", 10, 0, 4, 0, "INVALID_VOLUME (total_l)"},
      {"infinite total", 10, 0, 4, kInf, "INVALID_VOLUME (total_l)"},
      {"total before reachability", 10, 0, 12, -1, "INVALID_VOLUME (total_l)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto mix = MixTarget(c.A, c.B, c.Target, c.Total);
    ASSERT_FALSE(mix.has_value());
    EXPECT_EQ(mix.error().Text(), c.Expected);
    EXPECT_TRUE(mix.error().Params.empty());
  }
}

TEST(GH, CountsCalciumAndMagnesiumAsCalciumCarbonate) {
  const Hardness hardness = GH(20, 5).value();
  EXPECT_NEAR(hardness.CaCO3MgL, 70.53583096, 1e-7);
  EXPECT_NEAR(hardness.DGH, 3.952029973, 1e-8);

  const Hardness calciumOnly = GH(1, 0).value();
  EXPECT_NEAR(calciumOnly.CaCO3MgL, 2.49730276, 1e-8);
  const Hardness magnesiumOnly = GH(0, 1).value();
  EXPECT_NEAR(magnesiumOnly.CaCO3MgL, 4.117955153, 1e-8);

  const Hardness none = GH(0, 0).value();
  EXPECT_EQ(none.CaCO3MgL, 0);
  EXPECT_EQ(none.DGH, 0);
}

}  // namespace
}  // namespace veldora::domain
