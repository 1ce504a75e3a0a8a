#pragma once

#include <vector>

#include "domain/chemistry.h"

namespace veldora::domain {

// One nutrient that a single dose adds beyond its caution level.
struct Caution {
  domain::Nutrient Nutrient;
  double AddedMgL = 0;
  double LevelMgL = 0;
  CautionReason Reason = CautionReason::EstimativeWeek;

  friend bool operator==(const Caution&, const Caution&) = default;
};

// The nutrients of one dose's addition (mg/L) that exceed their caution level, in the order of
// the levels. Nutrients without a level are never cautioned, so any source of amounts (salts,
// a stock solution, a product label) can be checked as it is.
std::vector<Caution> DoseCautions(const Amounts& addedMgL);

}  // namespace veldora::domain
