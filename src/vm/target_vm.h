#pragma once

#include <optional>
#include <string>

#include "domain/errors.h"
#include "domain/plan.h"

namespace veldora::vm {

struct TargetView {
  std::optional<domain::Error> Err;
  domain::TargetPlan Plan;  // meaningful only without Err
  double MaxPct = 0;        // the largest change read from the form, percent
};

// The water changes that bring one parameter to a target, as typed. Unit-free: the three levels
// share whatever unit the user reads them in.
struct TargetVM {
  std::string NowText;
  std::string FreshText;
  std::string TargetText;
  std::string MaxPctText = "50";  // the largest change the user wants at once, percent

  // Blank levels fail with "UNKNOWN_CONCENTRATION", negative ones with
  // "NEGATIVE_CONCENTRATION", both naming the level ("current", "new_water", "target").
  TargetView Compute() const;
};

}  // namespace veldora::vm
