// Inputs that pass every check but whose result does not fit a double: each calculation must
// fail with RESULT_OUT_OF_RANGE on the input that was typed, never return inf or NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "domain/dose.h"
#include "domain/label.h"
#include "domain/volume.h"
#include "domain/water.h"

namespace veldora::domain {
namespace {

// The smallest tank a user can type that is still above zero: "0," and 310 zeros and "1".
constexpr double kTinyTank = 1e-311;
constexpr double kHuge = 1e308;

const std::vector<Ingredient> kTenGramsKNO3 = {{"KNO3", 10, 1}};
const std::vector<Ingredient> kMix = {{"KNO3", 10, 1}, {"KH2PO4", 1, 1}};

Amounts stockOf(std::span<const Ingredient> ingredients, double finalML) {
  return Stock(ingredients, finalML).value();
}

// The error text, or "finite" when every number of the result is finite (and "not finite"
// when the calculation wrongly reported success).
template <class T>
std::string outcome(const std::expected<T, Error>& result,
                    const std::function<bool(const T&)>& ok) {
  if (!result) {
    return result.error().Text();
  }
  return ok(*result) ? "finite" : "not finite";
}

bool finiteAmounts(const Amounts& amounts) {
  for (const auto& [nutrient, value] : amounts) {
    if (!std::isfinite(value)) {
      return false;
    }
  }
  return true;
}

bool finiteKnown(const KnownAmounts& amounts) {
  for (const auto& [nutrient, value] : amounts) {
    if (value.OK && !std::isfinite(value.V)) {
      return false;
    }
  }
  return true;
}

TEST(OutOfRange, EveryCalculationBlamesTheInputThatOverflowed) {
  const auto amounts = [](const Amounts& a) { return finiteAmounts(a); };
  const auto known = [](const KnownAmounts& a) { return finiteKnown(a); };
  const auto number = [](const double& x) { return std::isfinite(x); };
  const auto requiredMass = [](const RequiredMassResult& r) {
    return std::isfinite(r.MassG) && finiteAmounts(r.Addition);
  };
  const auto scale = [](const ScaleResult& r) { return std::isfinite(r.Factor); };
  const auto netVolume = [](const NetVolumeResult& r) { return std::isfinite(r.NetL); };
  const auto hardness = [](const Hardness& h) { return std::isfinite(h.DGH); };
  Label hugeNitrate;
  hugeNitrate.Basis = kBasisPercentWV;
  hugeNitrate.NNO3 = Known::Of(kHuge);
  Label hugeTotalN;
  hugeTotalN.Basis = kBasisMgML;
  hugeTotalN.NTotal = Known::Of(kHuge);
  const std::vector<Ingredient> hugeMass = {{"KNO3", 1e306, 1}};
  const std::vector<Ingredient> twoHalves = {{"KNO3", 2e305, 1}, {"KNO3", 2e305, 1}};

  struct Case {
    const char* Name;
    std::string Got;
    const char* Expected;
  };
  const Case cases[] = {
      {"dry dose of a huge mass", outcome<Amounts>(DryDose(hugeMass, 100), amounts),
       "RESULT_OUT_OF_RANGE (mass_g)"},
      {"masses that overflow only together", outcome<Amounts>(DryDose(twoHalves, 100), amounts),
       "RESULT_OUT_OF_RANGE (mass_g)"},
      {"dry dose into a tiny tank", outcome<Amounts>(DryDose(kTenGramsKNO3, kTinyTank), amounts),
       "RESULT_OUT_OF_RANGE (tank_l)"},
      {"nothing into a tiny tank is no 0 x inf",
       outcome<Amounts>(DryDose(std::vector<Ingredient>{{"KNO3", 0, 1}}, kTinyTank), amounts),
       "RESULT_OUT_OF_RANGE (tank_l)"},
      {"stock made up to a tiny volume", outcome<Amounts>(Stock(kTenGramsKNO3, kTinyTank), amounts),
       "RESULT_OUT_OF_RANGE (final_ml)"},
      {"one mL of stock into a tiny tank",
       outcome<Amounts>(Apply(stockOf(kTenGramsKNO3, 500), 1, kTinyTank), amounts),
       "RESULT_OUT_OF_RANGE (tank_l)"},
      {"a huge dose of stock",
       outcome<Amounts>(Apply(stockOf(kTenGramsKNO3, 500), kHuge, 1), amounts),
       "RESULT_OUT_OF_RANGE (dose_ml)"},
      {"required mass for a huge rise",
       outcome<RequiredMassResult>(RequiredMass("KNO3", "NO3", 0, kHuge, 100, 1), requiredMass),
       "RESULT_OUT_OF_RANGE (target)"},
      {"required mass into a tiny tank",
       outcome<RequiredMassResult>(RequiredMass("KNO3", "NO3", 0, 10, kTinyTank, 1), requiredMass),
       "RESULT_OUT_OF_RANGE (tank_l)"},
      {"required dose for a huge rise",
       outcome<double>(RequiredDoseML(stockOf(kTenGramsKNO3, 500), "NO3", kHuge, 100), number),
       "RESULT_OUT_OF_RANGE (target)"},
      {"a dose whose other nutrient overflows",
       outcome<double>(RequiredDoseML(stockOf(kMix, 500), "PO4", kHuge, 0.001), number),
       "RESULT_OUT_OF_RANGE (target)"},
      {"scaling a mix for a huge rise",
       outcome<ScaleResult>(ScaleDry(kMix, "NO3", kHuge, 100), scale),
       "RESULT_OUT_OF_RANGE (target)"},
      {"a 309-digit declaration in % w/v",
       outcome<KnownAmounts>(NormalizeLabel(hugeNitrate), known), "RESULT_OUT_OF_RANGE (N_NO3)"},
      {"total N that overflows as nitrate",
       outcome<KnownAmounts>(NormalizeLabel(hugeTotalN), known), "RESULT_OUT_OF_RANGE (N_total)"},
      {"a huge liquid dose",
       outcome<KnownAmounts>(LiquidDose({{"Fe", Known::Of(1e300)}}, 1e10, 100), known),
       "RESULT_OUT_OF_RANGE (dose_ml)"},
      {"a liquid dose into a tiny tank",
       outcome<KnownAmounts>(LiquidDose({{"Fe", Known::Of(1)}}, 1, kTinyTank), known),
       "RESULT_OUT_OF_RANGE (tank_l)"},
      {"a tank too large to measure",
       outcome<NetVolumeResult>(NetVolume(1e200, 1e200, 1, 0, 0), netVolume),
       "RESULT_OUT_OF_RANGE (length)"},
      {"the longest side is blamed",
       outcome<NetVolumeResult>(NetVolume(1, 1e200, 1e200, 0, 0), netVolume),
       "RESULT_OUT_OF_RANGE (width)"},
      {"outside water on top of a huge tank",
       outcome<NetVolumeResult>(NetVolume(1e150, 1e150, 1e8, 0, 1.7976931348623157e308), netVolume),
       "RESULT_OUT_OF_RANGE (extra)"},
      {"hardness of a huge calcium value", outcome<Hardness>(GH(kHuge, 5), hardness),
       "RESULT_OUT_OF_RANGE (ca)"},
      {"hardness of a huge magnesium value", outcome<Hardness>(GH(5, kHuge), hardness),
       "RESULT_OUT_OF_RANGE (mg)"},
      // Large but representable: still answered.
      {"a large tank is still a tank", outcome<Amounts>(DryDose(kTenGramsKNO3, 1e300), amounts),
       "finite"},
      {"a large rise that fits",
       outcome<double>(RequiredDoseML(stockOf(kTenGramsKNO3, 500), "NO3", 1e200, 100), number),
       "finite"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Got, c.Expected) << c.Name;
  }
}

}  // namespace
}  // namespace veldora::domain
