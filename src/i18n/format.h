#pragma once

#include <string>
#include <string_view>

namespace veldora::i18n {

// `value` in fixed-point with exactly `decimals` digits after the separator, correctly rounded
// from the exact binary value (ties to even); no exponent, no grouping, never "-0.00".
// The separator is a comma for "hr-HR" and a point for every other language.
std::string FormatNumber(double value, int decimals, std::string_view lang);

// FormatNumber without noise: trailing zeros after the separator are dropped, and the separator
// too when no digit is left after it (12.5000 -> 12.5, 3.0000 -> 3). Used to write numbers back
// into entries the user edits.
std::string FormatTrimmed(double value, int decimals, std::string_view lang);

struct AutoNumber {
  std::string Text;
  bool BelowThreshold = false;  // Text is "< 0.0001" or "> -0.0001": callers add no "+"
};

// The automatic precision of nutrient amounts and error numbers: two decimals from 1 up,
// three significant digits down to 0.01, four decimals below, and a bound for anything
// that would round to zero.
AutoNumber FormatAuto(double value, std::string_view lang);

}  // namespace veldora::i18n
