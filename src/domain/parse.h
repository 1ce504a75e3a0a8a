#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "domain/errors.h"

namespace veldora::domain {

// The text without leading and trailing blanks: every UTF-8 encoded Unicode White_Space
// character (ASCII space, tab and line breaks, no-break space, the typographic spaces, ...).
std::string_view TrimBlanks(std::string_view text);

// Reads one decimal number as a user types it: optional sign, ASCII digits and at most one
// decimal comma or point, blanks around it allowed. No exponent, no grouping, no other scripts.
// Fails with "AMBIGUOUS_NUMBER" when the text holds more than one separator, else with
// "INVALID_NUMBER"; the error's Field is empty. "-0" gives negative zero.
std::expected<double, Error> ParseDecimal(std::string_view text);

// True when the text has exactly one separator followed by exactly three digits: the shape of a
// thousands group that a user may have meant ("1.000").
bool ThreeDigitHint(std::string_view text);

// The shortest plain decimal (point, no exponent) that reads back to the same value:
// 100 -> "100", 57.5 -> "57.5", 1e-7 -> "0.0000001". Used to write stored numbers back into
// the texts a user edits.
std::string ShortestPlain(double value);

// The number of decimals of a rounding step (0.05 -> 2); 0 for a step that is not positive and
// finite.
int StepDecimals(double step);

// x rounded to a multiple of step, halves away from zero, without floating-point residue
// (0.7 to the step 0.1 is 0.7). Returns x unchanged when step is not positive and finite or x is
// not finite.
double RoundToStep(double x, double step);

}  // namespace veldora::domain
