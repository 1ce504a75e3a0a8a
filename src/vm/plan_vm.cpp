#include "vm/plan_vm.h"

#include <array>
#include <cmath>
#include <string_view>

#include "vm/fields.h"
#include "vm/liquid_vm.h"
#include "vm/nutrients_vm.h"

namespace veldora::vm {

namespace {

using domain::Error;

std::expected<int, Error> wholeNumber(std::string_view text, const char* field, int max) {
  auto value = Parse(text, field);
  if (!value) {
    return std::unexpected(value.error());
  }
  if (*value != std::floor(*value) || *value < 1 || *value > max) {
    Error error = domain::MakeError(domain::Code::InvalidNumber, field);
    error.Params = {{"min", 1}, {"max", max}};
    return std::unexpected(error);
  }
  return static_cast<int>(*value);
}

}  // namespace

std::expected<domain::Routine, Error> ReadRoutine(const PlanIn& in) {
  const auto doses = wholeNumber(in.DosesText, "doses_per_week", domain::kMaxDosesPerWeek);
  if (!doses) {
    return std::unexpected(doses.error());
  }
  const auto percent = Parse(in.ChangePctText, "water_change");
  if (!percent) {
    return std::unexpected(percent.error());
  }
  const auto weeks = wholeNumber(in.WeeksText, "weeks", domain::kMaxPlanWeeks);
  if (!weeks) {
    return std::unexpected(weeks.error());
  }
  domain::Routine routine{*doses, *percent / 100, *weeks};
  if (auto valid = domain::CheckRoutine(routine); !valid) {
    return std::unexpected(valid.error());
  }
  return routine;
}

PlanView ComputePlan(const PlanIn& in, const domain::Amounts& perDose,
                     std::span<const std::string_view> order) {
  PlanView view;
  const auto routine = ReadRoutine(in);
  if (!routine) {
    view.Err = routine.error();
    return view;
  }
  view.Routine = *routine;
  for (const std::string_view code : order) {
    const auto it = perDose.find(code);
    if (code == "KH" || it == perDose.end() || !(it->second > 0)) {
      continue;
    }
    auto curve = domain::Plan(it->second, *routine);
    if (!curve) {
      view.Err = curve.error();
      view.Lines.clear();
      return view;
    }
    view.Lines.push_back(
        {std::string(code), it->second, std::move(*curve), domain::PlanPath(it->second, *routine)});
  }
  return view;
}

double DefaultPlanDoseML(const NutrientsView& view) {
  if (view.Rev && view.Rev->Rounded > 0) {
    return view.Rev->Rounded;
  }
  return 1;
}

PlanView NutrientsPlan(const NutrientsVM& model, const NutrientsView& view) {
  if (view.Err || !view.PerUnit) {
    return {};
  }
  if (!model.Solution) {
    return ComputePlan(model.Plan, *view.PerUnit, domain::CanonicalNutrients());
  }
  double doseML = DefaultPlanDoseML(view);
  if (!IsBlank(model.Plan.DoseMLText)) {
    const auto typed = Parse(model.Plan.DoseMLText, "plan_dose");
    if (!typed) {
      return PlanView{typed.error(), {}, 0, {}};
    }
    if (!std::isfinite(*typed) || *typed < 0) {
      return PlanView{domain::MakeError(domain::Code::InvalidDose, "plan_dose"), {}, 0, {}};
    }
    doseML = *typed;
  }
  domain::Amounts perDose;
  for (const auto& [code, perML] : *view.PerUnit) {
    perDose.emplace(code, perML * doseML);
  }
  PlanView plan = ComputePlan(model.Plan, perDose, domain::CanonicalNutrients());
  plan.DoseML = doseML;
  return plan;
}

PlanView LiquidPlan(const PlanIn& in, const LiquidView& view) {
  if (view.Err || !view.MgL) {
    return {};
  }
  // The label's results under the names the plan shows them by; the other keys restate these
  // (P as PO4 eq., total N as its NO3 equivalent).
  constexpr std::array<std::string_view, 5> kCharted = {"NO3", "PO4_eq", "K", "Mg", "Fe"};
  domain::Amounts perDose;
  for (const std::string_view code : kCharted) {
    if (const auto it = view.MgL->find(code); it != view.MgL->end() && it->second.OK) {
      perDose.emplace(std::string(code), it->second.V);
    }
  }
  return ComputePlan(in, perDose, kCharted);
}

}  // namespace veldora::vm
