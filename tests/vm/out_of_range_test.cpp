// Absurd but readable inputs reach every form as an ordinary error on the entry typed, never as
// an infinite or NaN amount beside "success".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "domain/errors.h"
#include "vm/liquid_vm.h"
#include "vm/nutrients_vm.h"
#include "vm/remin_vm.h"
#include "vm/tank_vm.h"

namespace veldora::vm {
namespace {

const settings::Settings kDefaults = settings::Defaults("en-GB");

// "0," then 310 zeros and "1": a tank of 1e-311 L, which the tank bar accepts as positive.
const std::string kTinyTankText = "0," + std::string(310, '0') + "1";
// A number of 309 digits: about 1e308, just below the largest double.
const std::string kHugeText = "1" + std::string(308, '0');

std::string errorText(const std::optional<domain::Error>& err) {
  return err ? err->Text() : "no error";
}

NutrientsVM nutrients(std::vector<Row> rows, bool solution) {
  NutrientsVM vm = NewNutrientsVM(kDefaults);
  vm.Rows = std::move(rows);
  vm.Solution = solution;
  return vm;
}

TEST(OutOfRangeVM, NutrientFormsShowTheErrorOnTheTypedEntry) {
  TankVM tank = NewTankVM(kDefaults);
  tank.SetLiters(kTinyTankText);
  const auto tinyTank = tank.Liters();
  ASSERT_TRUE(tinyTank.has_value()) << tinyTank.error().Text();

  NutrientsVM hugeMass = nutrients({{"KNO3", "1" + std::string(306, '0'), "100"}}, false);
  NutrientsVM fresh = NewNutrientsVM(kDefaults);
  NutrientsVM solution = nutrients({{"KNO3", "10", "100"}}, true);
  NutrientsVM single = nutrients({{"KNO3", "10", "100"}}, false);
  NutrientsVM mix = nutrients({{"KNO3", "10", "100"}, {"KH2PO4", "1", "100"}}, false);
  for (NutrientsVM* vm : {&solution, &single, &mix}) {
    vm->Reverse = ReverseIn{true, "NO3", false, "", "", kHugeText};
  }

  struct Case {
    const char* Name;
    const NutrientsVM& VM;
    double TankL;
    const char* Expected;
    int RowErr;
  };
  const Case cases[] = {
      {"a mass of 1e306 g", hugeMass, 100, "RESULT_OUT_OF_RANGE (mass_g)", 0},
      {"a fresh form and a tiny tank", fresh, *tinyTank, "RESULT_OUT_OF_RANGE (tank_l)", -1},
      {"reverse dose of a solution", solution, 100, "RESULT_OUT_OF_RANGE (target)", -1},
      {"reverse mass of one dry salt", single, 100, "RESULT_OUT_OF_RANGE (target)", -1},
      {"reverse masses of a dry mix", mix, 100, "RESULT_OUT_OF_RANGE (target)", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const NutrientsView view = c.VM.Compute(c.TankL, kDefaults);
    EXPECT_EQ(errorText(view.Err), c.Expected);
    EXPECT_EQ(view.RowErr, c.RowErr);
    EXPECT_FALSE(view.Rev.has_value());
  }
}

TEST(OutOfRangeVM, OtherFormsShowTheErrorOnTheTypedEntry) {
  LiquidVM liquid;
  liquid.NNO3 = kHugeText;
  liquid.DoseText = "0";

  const ReminVM hugeCalcium{"10", "CaCl2_2H2O", kHugeText, "", "MgSO4_7H2O", "5", ""};
  // A magnesium value next to nothing: the Ca:Mg ratio overflows.
  const ReminVM traceMagnesium{
      "10", "CaCl2_2H2O", "1000", "", "MgSO4_7H2O", "0," + std::string(320, '0') + "1", ""};

  EXPECT_EQ(errorText(liquid.Compute(100).Err), "RESULT_OUT_OF_RANGE (N_NO3)");
  EXPECT_EQ(errorText(hugeCalcium.Compute().Err), "RESULT_OUT_OF_RANGE (ca_current)");
  EXPECT_EQ(errorText(traceMagnesium.Compute().Err), "RESULT_OUT_OF_RANGE (mg_current)");
}

}  // namespace
}  // namespace veldora::vm
