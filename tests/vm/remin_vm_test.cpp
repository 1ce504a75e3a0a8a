#include "vm/remin_vm.h"

#include <gtest/gtest.h>

#include <optional>

namespace veldora::vm {
namespace {

using domain::Code;
using domain::Known;

constexpr Known kUnknown{};
Known of(double v) {
  return Known::Of(v);
}

void expectNear(Known actual, Known expected, const char* what) {
  EXPECT_EQ(actual.OK, expected.OK) << what;
  if (actual.OK && expected.OK) {
    EXPECT_NEAR(actual.V, expected.V, 1e-5) << what;
  }
}

ReminVM form(const char* volume, const char* caSalt, const char* caNow, const char* caTarget,
             const char* mgSalt, const char* mgNow, const char* mgTarget) {
  return ReminVM{volume, caSalt, caNow, caTarget, mgSalt, mgNow, mgTarget};
}

TEST(ReminVM, DosesBothSaltsAndReportsTheWater) {
  const std::optional<Code> none;
  const std::optional<Code> enough = Code::NoAdditionNeeded;
  struct Case {
    const char* Name;
    ReminVM Form;
    Known CaG, MgG;
    std::optional<Code> CaNotice, MgNotice;
    Known CaFinal, MgFinal, GHAsCaCO3, GH, Ratio;
  };
  const Case cases[] = {
      {"both raised", form("10", "CaCl2_2H2O", "0", "20", "MgSO4_7H2O", "0", "5"), of(0.7336422),
       of(0.5070450), none, none, of(20), of(5), of(70.535831), of(3.952030), of(4)},
      {"anhydrous salt, comma volume", form("10,0", "CaCl2", "0", "20", "MgSO4_7H2O", "", ""),
       of(0.5538400), kUnknown, none, none, of(20), kUnknown, kUnknown, kUnknown, kUnknown},
      // Water already harder than wanted is not diluted: it keeps its own value.
      {"calcium above target", form("10", "CaCl2_2H2O", "30", "20", "MgSO4_7H2O", "0", "5"), of(0),
       of(0.5070450), enough, none, of(30), of(5), of(95.508859), of(5.351236), of(6)},
      {"no targets", form("10", "CaCl2_2H2O", "40", "", "MgSO4_7H2O", "10", " "), kUnknown,
       kUnknown, none, none, of(40), of(10), of(141.071662), of(7.904060), of(4)},
      {"no magnesium", form("10", "CaCl2_2H2O", "25", "", "MgSO4_7H2O", "0", ""), kUnknown,
       kUnknown, none, none, of(25), of(0), of(62.432569), of(3.498015), kUnknown},
      // A salt is only looked up when something is to be dosed with it.
      {"untouched fields", form("10", "CaCl2_2H2O", "", "", "nonsense", "", ""), kUnknown, kUnknown,
       none, none, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ReminView view = c.Form.Compute();
    ASSERT_FALSE(view.Err) << view.Err->Text();
    expectNear(view.CaG, c.CaG, "CaG");
    expectNear(view.MgG, c.MgG, "MgG");
    EXPECT_EQ(view.CaNotice, c.CaNotice);
    EXPECT_EQ(view.MgNotice, c.MgNotice);
    expectNear(view.CaFinal, c.CaFinal, "CaFinal");
    expectNear(view.MgFinal, c.MgFinal, "MgFinal");
    expectNear(view.GHAsCaCO3, c.GHAsCaCO3, "GHAsCaCO3");
    expectNear(view.GH, c.GH, "GH");
    expectNear(view.RatioCaMg, c.Ratio, "RatioCaMg");
  }
}

TEST(ReminVM, ReportsTheFirstFailureAndNothingElse) {
  struct Case {
    ReminVM Form;
    const char* Error;
  };
  const char* ca = "CaCl2_2H2O";
  const char* mg = "MgSO4_7H2O";
  const Case cases[] = {
      {form("", ca, "0", "20", mg, "0", "5"), "UNKNOWN_CONCENTRATION (tank_l)"},
      {form("abc", ca, "0", "20", mg, "0", "5"), "INVALID_NUMBER (tank_l)"},
      {form("1.234,5", ca, "0", "20", mg, "0", "5"), "AMBIGUOUS_NUMBER (tank_l)"},
      {form("0", ca, "0", "20", mg, "0", "5"), "INVALID_VOLUME (tank_l)"},
      {form("-10", ca, "", "", mg, "", ""), "INVALID_VOLUME (tank_l)"},
      {form("0", ca, "", "", mg, "", ""), "INVALID_VOLUME (tank_l)"},
      {form("10", ca, "-1", "", mg, "0", "5"), "NEGATIVE_CONCENTRATION (ca_current)"},
      {form("10", ca, "x", "20", mg, "0", "5"), "INVALID_NUMBER (ca_current)"},
      {form("10", ca, "", "20", mg, "0", "5"), "UNKNOWN_CONCENTRATION (ca_current)"},
      {form("10", ca, "", "2x", mg, "0", "5"), "INVALID_NUMBER (ca_target)"},
      {form("10", ca, "10", "-5", mg, "0", "5"), "UNKNOWN_CONCENTRATION (ca_target)"},
      {form("10", "nonsense", "0", "20", mg, "0", "5"), "ZERO_NUTRIENT_CONTENT (compound)"},
      {form("10", mg, "0", "20", mg, "0", "5"), "ZERO_NUTRIENT_CONTENT (nutrient)"},
      {form("10", ca, "0", "20", mg, "-1", ""), "NEGATIVE_CONCENTRATION (mg_current)"},
      {form("10", ca, "0", "20", mg, "", "5"), "UNKNOWN_CONCENTRATION (mg_current)"},
      {form("10", ca, "0", "20", mg, "0", "1,2.3"), "AMBIGUOUS_NUMBER (mg_target)"},
      {form("10", ca, "0", "20", mg, "0", "-5"), "UNKNOWN_CONCENTRATION (mg_target)"},
      {form("10", ca, "0", "20", ca, "0", "5"), "ZERO_NUTRIENT_CONTENT (nutrient)"},
      // Calcium is computed first and hides the magnesium failure.
      {form("10", ca, "", "20", "nonsense", "0", "5"), "UNKNOWN_CONCENTRATION (ca_current)"},
  };
  for (const Case& c : cases) {
    const ReminView view = c.Form.Compute();
    ASSERT_TRUE(view.Err) << c.Error;
    EXPECT_EQ(view.Err->Text(), c.Error);
    EXPECT_TRUE(view.Err->Params.empty());
    ReminView onlyTheError;
    onlyTheError.Err = view.Err;
    EXPECT_EQ(view, onlyTheError) << c.Error;
  }
}

}  // namespace
}  // namespace veldora::vm
