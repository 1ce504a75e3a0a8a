#include "domain/dose.h"

#include "domain/checks.h"

namespace veldora::domain {

namespace {

std::expected<const Compound*, Error> checkIngredient(std::string_view compoundID, double massG,
                                                      double purity) {
  const Compound* compound = FindCompound(compoundID);
  if (compound == nullptr) {
    // An unknown salt cannot supply anything, which is what this code's text says.
    return std::unexpected(MakeError(Code::ZeroNutrientContent, "compound"));
  }
  if (!isFiniteNonNegative(massG)) {
    return std::unexpected(MakeError(Code::InvalidMass, "mass_g"));
  }
  if (!isFinitePositive(purity) || purity > 1) {
    return std::unexpected(MakeError(Code::InvalidPurity, "purity"));
  }
  return compound;
}

// Milligrams of each nutrient in the whole list.
std::expected<Amounts, Error> totalMg(std::span<const Ingredient> ingredients) {
  Amounts total;
  for (const Ingredient& ingredient : ingredients) {
    auto compound = checkIngredient(ingredient.CompoundID, ingredient.MassG, ingredient.Purity);
    if (!compound) {
      return std::unexpected(compound.error());
    }
    const double pureMg = (1000 * ingredient.MassG) * ingredient.Purity;
    for (const auto& [nutrient, fraction] : (*compound)->Fractions) {
      total[nutrient] += pureMg * fraction;
    }
  }
  return total;
}

Amounts scaled(const Amounts& amounts, double factor) {
  Amounts result;
  for (const auto& [nutrient, value] : amounts) {
    result.emplace(nutrient, value * factor);
  }
  return result;
}

// The total of the list spread over a volume (litres or millilitres).
std::expected<Amounts, Error> perVolume(std::span<const Ingredient> ingredients, double volume,
                                        std::string_view volumeField) {
  if (auto valid = checkVolume(volume, volumeField); !valid) {
    return std::unexpected(valid.error());
  }
  auto total = totalMg(ingredients);
  if (!total) {
    return std::unexpected(total.error());
  }
  return scaled(*total, 1 / volume);
}

}  // namespace

std::expected<Amounts, Error> DryDose(std::span<const Ingredient> ingredients, double tankL) {
  return perVolume(ingredients, tankL, "tank_l");
}

std::expected<Amounts, Error> Stock(std::span<const Ingredient> ingredients, double finalML) {
  return perVolume(ingredients, finalML, "final_ml");
}

std::expected<Amounts, Error> Apply(const Amounts& stock, double doseML, double tankL) {
  if (auto valid = checkVolume(tankL, "tank_l"); !valid) {
    return std::unexpected(valid.error());
  }
  if (!isFiniteNonNegative(doseML)) {
    return std::unexpected(MakeError(Code::InvalidDose, "dose_ml"));
  }
  return scaled(stock, doseML / tankL);
}

std::expected<RequiredMassResult, Error> RequiredMass(std::string_view compoundID,
                                                      std::string_view nutrient, double current,
                                                      double target, double tankL, double purity) {
  auto compound = checkIngredient(compoundID, 0, purity);
  if (!compound) {
    return std::unexpected(compound.error());
  }
  if (auto valid = checkVolume(tankL, "tank_l"); !valid) {
    return std::unexpected(valid.error());
  }
  // The salt's content is checked before the concentrations: with none of the nutrient no
  // concentration could make the calculation meaningful.
  const double fraction = AmountOf((*compound)->Fractions, nutrient);
  if (!(fraction > 0)) {
    return std::unexpected(MakeError(Code::ZeroNutrientContent, "nutrient"));
  }
  if (!isFiniteNonNegative(current)) {
    return std::unexpected(MakeError(Code::UnknownConcentration, "current"));
  }
  if (!isFiniteNonNegative(target)) {
    return std::unexpected(MakeError(Code::UnknownConcentration, "target"));
  }
  RequiredMassResult result;
  double delta = 0;
  if (current < target) {
    delta = target - current;
  } else {
    result.Notice = Code::NoAdditionNeeded;
  }
  result.MassG = (delta * tankL) / (fraction * (1000 * purity));
  const Ingredient weighed[] = {{std::string(compoundID), result.MassG, purity}};
  auto addition = DryDose(weighed, tankL);
  if (!addition) {
    return std::unexpected(addition.error());
  }
  result.Addition = std::move(*addition);
  return result;
}

std::expected<double, Error> RequiredDoseML(const Amounts& stock, std::string_view nutrient,
                                            double delta, double tankL) {
  if (auto valid = checkVolume(tankL, "tank_l"); !valid) {
    return std::unexpected(valid.error());
  }
  const double concentration = AmountOf(stock, nutrient);
  if (!isFinitePositive(concentration)) {
    return std::unexpected(MakeError(Code::ZeroNutrientContent, "nutrient"));
  }
  if (!isFiniteNonNegative(delta)) {
    return std::unexpected(MakeError(Code::UnknownConcentration, "target"));
  }
  return (delta * tankL) / concentration;
}

std::expected<ScaleResult, Error> ScaleDry(std::span<const Ingredient> ingredients,
                                           std::string_view nutrient, double delta, double tankL) {
  auto perLiter = DryDose(ingredients, tankL);
  if (!perLiter) {
    return std::unexpected(perLiter.error());
  }
  const double addition = AmountOf(*perLiter, nutrient);
  if (!(addition > 0)) {
    return std::unexpected(MakeError(Code::ZeroNutrientContent, "nutrient"));
  }
  if (!isFiniteNonNegative(delta)) {
    return std::unexpected(MakeError(Code::UnknownConcentration, "target"));
  }
  ScaleResult result{{}, delta / addition};
  result.Scaled.reserve(ingredients.size());
  for (const Ingredient& ingredient : ingredients) {
    result.Scaled.push_back(
        {ingredient.CompoundID, ingredient.MassG * result.Factor, ingredient.Purity});
  }
  return result;
}

}  // namespace veldora::domain
