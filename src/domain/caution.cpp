#include "domain/caution.h"

namespace veldora::domain {

std::vector<Caution> DoseCautions(const Amounts& addedMgL) {
  std::vector<Caution> cautions;
  for (const CautionLevel& level : CautionLevels()) {
    const auto it = addedMgL.find(level.Nutrient);
    if (it != addedMgL.end() && it->second > level.MgLPerDose) {
      cautions.push_back(Caution{level.Nutrient, it->second, level.MgLPerDose, level.Reason});
    }
  }
  return cautions;
}

}  // namespace veldora::domain
