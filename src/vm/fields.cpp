/*
 * Turns typed text into numbers for the forms, each function adding one rule to the one beneath
 * it: Parse relabels the domain parser's error, ParseOptional lets a blank through,
 * ParseConcentration refuses negatives and required refuses blanks.
 */
#include "vm/fields.h"

#include "domain/parse.h"

namespace veldora::vm {

using domain::Code;
using domain::Error;
using domain::Known;
using domain::MakeError;

bool IsBlank(std::string_view text) {
  return domain::TrimBlanks(text).empty();
}

std::expected<double, Error> Parse(std::string_view text, std::string_view field) {
  auto value = domain::ParseDecimal(text);
  if (!value) {
    // Only the code of the parser's error is kept; the new error carries the caller's input name.
    return std::unexpected(MakeError(value.error().Code, std::string(field)));
  }
  return *value;
}

std::expected<Known, Error> ParseOptional(std::string_view text, std::string_view field) {
  if (IsBlank(text)) {
    return Known{};
  }
  auto value = Parse(text, field);
  if (!value) {
    return std::unexpected(value.error());
  }
  return Known::Of(*value);
}

std::expected<Known, Error> ParseConcentration(std::string_view text, std::string_view field) {
  auto known = ParseOptional(text, field);
  // A blank arrives here as a value that is not OK and passes unchanged.
  if (known && known->OK && known->V < 0) {
    return std::unexpected(MakeError(Code::NegativeConcentration, std::string(field)));
  }
  return known;
}

std::expected<double, Error> required(std::string_view text, std::string_view field) {
  if (IsBlank(text)) {
    return std::unexpected(MakeError(Code::UnknownConcentration, std::string(field)));
  }
  return Parse(text, field);
}

}  // namespace veldora::vm
