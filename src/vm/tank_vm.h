#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "domain/errors.h"
#include "domain/volume.h"
#include "settings/settings.h"

namespace veldora::vm {

// The one aquarium volume the dosing tabs compute with. The volume is kept as typed, in the
// unit it was typed in; the other unit is derived from it.
struct TankVM {
  std::string SelectedID;                   // the saved tank in use, empty when typed
  std::string Source{domain::kUnitLiter};   // the unit Raw is written in
  std::string Raw = "100";                  // the volume as typed or taken from a tank
  std::string Unit{domain::kUnitUSGallon};  // the gallon unit offered beside litres

  void SetLiters(std::string_view text);
  // Gallons in the current gallon unit.
  void SetGallons(std::string_view text);
  // Changes the gallon unit. A volume typed in gallons is first rewritten in litres by the
  // formatter so that the volume itself does not change with the unit.
  void SetUnit(std::string_view unit, const std::function<std::string(double)>& formatter);
  void Select(const settings::Tank& tank);

  // Positive litres, else "INVALID_VOLUME" (or the parse failure) for "tank_l".
  std::expected<double, domain::Error> Liters() const;
  // The volume in Unit.
  std::expected<double, domain::Error> Gallons() const;
};

// The start of a run: 100 L, nothing selected, the gallon unit of the settings.
TankVM NewTankVM(const settings::Settings& settings);

}  // namespace veldora::vm
