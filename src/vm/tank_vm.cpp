#include "vm/tank_vm.h"

#include <cmath>

#include "domain/parse.h"
#include "vm/fields.h"

namespace veldora::vm {

using domain::Code;
using domain::Error;
using domain::MakeError;

namespace {
constexpr std::string_view kVolumeField = "tank_l";
}  // namespace

void TankVM::SetLiters(std::string_view text) {
  SelectedID.clear();
  Source = domain::kUnitLiter;
  Raw = text;
}

void TankVM::SetGallons(std::string_view text) {
  SelectedID.clear();
  Source = Unit;
  Raw = text;
}

void TankVM::SetUnit(std::string_view unit, const std::function<std::string(double)>& formatter) {
  if (Source != domain::kUnitLiter) {
    if (auto liters = Liters()) {
      Raw = formatter(*liters);
      Source = domain::kUnitLiter;
    }
  }
  Unit = unit;
}

void TankVM::Select(const settings::Tank& tank) {
  SelectedID = tank.ID;
  Source = domain::kUnitLiter;
  Raw = domain::ShortestPlain(tank.NetL);
}

std::expected<double, Error> TankVM::Liters() const {
  auto value = Parse(Raw, kVolumeField);
  if (!value) {
    return std::unexpected(value.error());
  }
  auto perUnit = domain::litersPer(Source);
  // A huge gallon figure can overflow to infinity, which is no volume either.
  const double liters = perUnit ? *value * *perUnit : 0;
  if (!(liters > 0) || !std::isfinite(liters)) {
    return std::unexpected(MakeError(Code::InvalidVolume, std::string(kVolumeField)));
  }
  return liters;
}

std::expected<double, Error> TankVM::Gallons() const {
  auto liters = Liters();
  if (!liters) {
    return std::unexpected(liters.error());
  }
  auto perUnit = domain::litersPer(Unit);
  if (!perUnit) {
    return std::unexpected(perUnit.error());
  }
  return *liters / *perUnit;
}

TankVM NewTankVM(const settings::Settings& settings) {
  TankVM tank;
  tank.Unit = settings.Gallon == "Imperial" ? domain::kUnitImperialGallon : domain::kUnitUSGallon;
  return tank;
}

}  // namespace veldora::vm
