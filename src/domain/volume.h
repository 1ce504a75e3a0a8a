#pragma once

#include <expected>
#include <string_view>

#include "domain/errors.h"

namespace veldora::domain {

// Volume unit codes; the gallon sizes come from the chemistry constants.
inline constexpr std::string_view kUnitLiter = "L";
inline constexpr std::string_view kUnitUSGallon = "US_gal";
inline constexpr std::string_view kUnitImperialGallon = "Imperial_gal";

// Litres in one unit; an unknown code (they are case-sensitive) fails with field "unit".
std::expected<double, Error> litersPer(std::string_view unit);

struct NetVolumeResult {
  double GrossL = 0;  // inside dimensions only
  double NetL = 0;    // gross minus what stands in the tank plus the water outside it
};

// Dimensions in cm; displaced and extra in litres.
std::expected<NetVolumeResult, Error> NetVolume(double lengthCm, double widthCm, double heightCm,
                                                double displacedL, double extraL);

}  // namespace veldora::domain
