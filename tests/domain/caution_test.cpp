#include "domain/caution.h"

#include <gtest/gtest.h>

namespace veldora::domain {
namespace {

TEST(DoseCautions, NamesEachNutrientAboveItsLevelInTheLevelsOrder) {
  const Amounts added{{"Cu", 0.129}, {"Fe", 9.33}, {"Mg", 2}, {"Mn", 2.67}, {"KH", 40}};
  EXPECT_EQ(DoseCautions(added),
            (std::vector<Caution>{{"Fe", 9.33, 1.5, CautionReason::EstimativeWeek},
                                  {"Cu", 0.129, 0.072, CautionReason::Invertebrates}}));
}

TEST(DoseCautions, ALevelItselfIsNoCaution) {
  EXPECT_TRUE(DoseCautions({{"NO3", 22.5}, {"PO4", 3.9}, {"Cu", 0.072}}).empty());
  EXPECT_EQ(DoseCautions({{"NO3", 22.5001}}).size(), 1u);
  EXPECT_TRUE(DoseCautions({}).empty());
}

}  // namespace
}  // namespace veldora::domain
