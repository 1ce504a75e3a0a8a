#include "vm/water_vm.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>

namespace veldora::vm {
namespace {

using domain::Known;

std::string errorText(const std::optional<domain::Error>& error) {
  return error ? error->Text() : "";
}

using Texts = std::array<const char*, kWaterRows>;
using Values = std::array<std::optional<double>, kWaterRows>;

TEST(WaterVM, StartsAtHalfTheWater) {
  const WaterVM vm;
  EXPECT_EQ(vm.PercentText, "50");
  const WaterView view = vm.Compute();
  EXPECT_FALSE(view.Err);
  EXPECT_EQ(view.ErrRow, -1);
  for (const Known& after : view.After) {
    EXPECT_FALSE(after.OK);
  }
}

TEST(WaterVM, ComputesEachRowAfterTheChange) {
  struct Case {
    const char* Percent;
    Texts Now, New;
    Values After;  // when Err is empty; a failure leaves every value unknown
    const char* Err;
    int ErrRow;
  };
  const std::nullopt_t u = std::nullopt;
  // clang-format off
  const Case cases[] = {
      {"50",    {"20", "", "", "", ""},      {"0", "", "", "", ""},       {10, u, u, u, u},        "", -1},
      {"30",    {"20", "1,5", "", "8", "4"}, {"5", "0.5", "", "", "6"},   {15.5, 1.2, u, u, 4.6},  "", -1},
      // At the ends only one side counts.
      {"100",   {"", "", "", "", ""},        {"", "", "5", "", ""},       {u, u, 5, u, u},         "", -1},
      {"0",     {"7", "", "", "", ""},       {"", "", "", "", ""},        {7, u, u, u, u},         "", -1},
      // The percentage.
      {"",      {"20", "", "", "", ""},      {"0", "", "", "", ""},       {}, "INVALID_NUMBER (fraction)", -1},
      {"5%",    {"", "", "", "", ""},        {"", "", "", "", ""},        {}, "INVALID_NUMBER (fraction)", -1},
      {"1,5.0", {"", "", "", "", ""},        {"", "", "", "", ""},        {}, "AMBIGUOUS_NUMBER (fraction)", -1},
      {"150",   {"", "", "", "", ""},        {"", "", "", "", ""},        {}, "INVALID_FRACTION (fraction)", -1},
      {"-10",   {"20", "", "", "", ""},      {"0", "", "", "", ""},       {}, "INVALID_FRACTION (fraction)", -1},
      // An unreadable row is reported before an out-of-range percentage.
      {"150",   {"abc", "", "", "", ""},     {"", "", "", "", ""},        {}, "INVALID_NUMBER (current)", 0},
      // A failing row clears the rows before it; the first failure wins.
      {"50",    {"20", "1", "2", "-1", ""},  {"0", "1", "2", "", ""},     {}, "NEGATIVE_CONCENTRATION (current)", 3},
      {"50",    {"20", "1", "2", "3", "4"},  {"0", "1", "2", "3", "1,2.3"}, {}, "AMBIGUOUS_NUMBER (target)", 4},
      {"50",    {"", "", "x", "", ""},       {"", "-2", "", "", ""},      {}, "NEGATIVE_CONCENTRATION (target)", 1},
      {"50",    {"bad", "", "", "", ""},     {"bad", "", "", "", ""},     {}, "INVALID_NUMBER (current)", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Percent << " % -> " << c.Err);
    WaterVM vm;
    vm.PercentText = c.Percent;
    for (std::size_t i = 0; i < kWaterRows; ++i) {
      vm.Now[i] = c.Now[i];
      vm.New[i] = c.New[i];
    }
    const WaterView view = vm.Compute();
    EXPECT_EQ(errorText(view.Err), c.Err);
    EXPECT_EQ(view.ErrRow, c.ErrRow);
    for (std::size_t i = 0; i < kWaterRows; ++i) {
      EXPECT_EQ(view.After[i].OK, c.After[i].has_value()) << "row " << i;
      if (c.After[i] && view.After[i].OK) {
        EXPECT_NEAR(view.After[i].V, *c.After[i], 1e-12) << "row " << i;
      }
    }
  }
}

TEST(MixVM, SplitsATotalBetweenTwoSources) {
  struct Case {
    const char* A;
    const char* B;
    const char* Target;
    const char* Total;
    double FractionA;
    std::optional<std::array<double, 2>> Volumes;  // litres of A and B
    const char* Err;
  };
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {"10", "0", "4", "", 0.4, none, ""},
      {"10", "0", "4", "50", 0.4, std::array{20.0, 30.0}, ""},
      {"0", "10", "4", " 50 ", 0.6, std::array{30.0, 20.0}, ""},
      {"10", "0", "10", "50", 1, std::array{50.0, 0.0}, ""},
      {"12,5", "2.5", "5", "", 0.25, none, ""},
      // The first failure in the order A, B, target, total.
      {"", "0", "4", "abc", 0, none, "UNKNOWN_CONCENTRATION (volume_a)"},
      {"-1", "0", "4", "", 0, none, "UNKNOWN_CONCENTRATION (volume_a)"},
      {"1,2.3", "0", "4", "", 0, none, "AMBIGUOUS_NUMBER (volume_a)"},
      {"10", " ", "4", "", 0, none, "UNKNOWN_CONCENTRATION (volume_b)"},
      {"10", "-2", "4", "0", 0, none, "UNKNOWN_CONCENTRATION (volume_b)"},
      {"10", "0", "", "50", 0, none, "UNKNOWN_CONCENTRATION (target)"},
      {"10", "0", "x", "50", 0, none, "INVALID_NUMBER (target)"},
      {"10", "0", "4", "abc", 0, none, "INVALID_NUMBER (total_l)"},
      {"10", "0", "4", "0", 0, none, "INVALID_VOLUME (total_l)"},
      {"10", "0", "4", "-5", 0, none, "INVALID_VOLUME (total_l)"},
      {"5", "5", "5", "", 0, none, "NO_UNIQUE_SOLUTION (target)"},
      {"10", "0", "12", "50", 0, none, "UNREACHABLE_TARGET (target)"},
  };
  for (const Case& c : cases) {
    // The parameter only picks the unit shown.
    for (const char* param : {"GH", "KH"}) {
      SCOPED_TRACE(testing::Message() << param << " A " << c.A << " B " << c.B << " target "
                                      << c.Target << " total " << c.Total);
      MixVM vm;
      vm.Param = param;
      vm.AText = c.A;
      vm.BText = c.B;
      vm.TargetText = c.Target;
      vm.TotalText = c.Total;
      const MixView view = vm.Compute();
      EXPECT_EQ(errorText(view.Err), c.Err);
      EXPECT_NEAR(view.FractionA, c.FractionA, 1e-12);
      ASSERT_EQ(view.HasVolumes, c.Volumes.has_value());
      if (c.Volumes) {
        EXPECT_NEAR(view.VolumeAL, (*c.Volumes)[0], 1e-12);
        EXPECT_NEAR(view.VolumeBL, (*c.Volumes)[1], 1e-12);
      }
    }
  }
}

TEST(MixVM, UnreachableTargetCarriesTheSourcesRange) {
  MixVM vm;
  vm.AText = "0";
  vm.BText = "10";
  vm.TargetText = "12";
  const MixView view = vm.Compute();
  ASSERT_TRUE(view.Err);
  const std::map<std::string, double> range{{"min", 0}, {"max", 10}};
  EXPECT_EQ(view.Err->Params, range);
}

}  // namespace
}  // namespace veldora::vm
