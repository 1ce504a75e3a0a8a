#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace veldora::update {

// Major, minor and patch number of a release.
using Version = std::array<std::uint64_t, 3>;

// Reads "1.2.0": exactly three dot-separated numbers in plain decimal form (no sign, no leading
// zeros, no inner blanks); blanks around the whole text are ignored. Anything else is nullopt.
std::optional<Version> parse(std::string_view text);

// True when b is a later release than a; false when either is not a version (e.g. "dev").
bool Newer(std::string_view a, std::string_view b);

}  // namespace veldora::update
