#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "domain/errors.h"

// Parsing of the texts the view models keep. Every failure names the input it came from, so
// the window can point at the entry.
namespace veldora::vm {

// True when the text is empty after removing leading and trailing blanks.
bool IsBlank(std::string_view text);

// A decimal number typed with a comma or a point; negative values pass. Fails with
// "INVALID_NUMBER" or "AMBIGUOUS_NUMBER" and the given field.
std::expected<double, domain::Error> Parse(std::string_view text, std::string_view field);

// Like Parse, but a blank text is the unknown value, never zero.
std::expected<domain::Known, domain::Error> ParseOptional(std::string_view text,
                                                          std::string_view field);

// Like ParseOptional, but a negative value fails with "NEGATIVE_CONCENTRATION"; -0 passes.
std::expected<domain::Known, domain::Error> ParseConcentration(std::string_view text,
                                                               std::string_view field);

// A number that must be present: a blank text fails with "UNKNOWN_CONCENTRATION" and the
// field; otherwise Parse. Negative values pass.
std::expected<double, domain::Error> required(std::string_view text, std::string_view field);

}  // namespace veldora::vm
