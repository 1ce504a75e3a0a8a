#include "vm/target_vm.h"

#include <expected>

#include "vm/fields.h"

namespace veldora::vm {

namespace {

std::expected<double, domain::Error> level(const std::string& text, const char* field) {
  auto value = required(text, field);
  if (value && *value < 0) {
    return std::unexpected(domain::MakeError(domain::Code::NegativeConcentration, field));
  }
  return value;
}

}  // namespace

TargetView TargetVM::Compute() const {
  TargetView view;
  const auto now = level(NowText, "current");
  const auto fresh = level(FreshText, "new_water");
  const auto target = level(TargetText, "target");
  const auto maxPct = Parse(MaxPctText, "max_change");
  for (const auto* read : {&now, &fresh, &target, &maxPct}) {
    if (!*read) {
      view.Err = read->error();
      return view;
    }
  }
  view.MaxPct = *maxPct;
  auto plan = domain::ReachTarget(*now, *fresh, *target, *maxPct / 100);
  if (!plan) {
    view.Err = plan.error();
    return view;
  }
  view.Plan = std::move(*plan);
  return view;
}

}  // namespace veldora::vm
