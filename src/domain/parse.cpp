#include "domain/parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace veldora::domain {

namespace {

// UTF-8 encodings of the Unicode White_Space characters.
constexpr std::array<std::string_view, 25> kBlanks = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

bool asciiSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Every blank begins with an ASCII space character or one of the lead bytes 0xC2, 0xE1 to 0xE3,
// and ends with an ASCII space character or a continuation byte: most text is passed over at a
// glance.
std::size_t leadingBlankLength(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto first = static_cast<unsigned char>(text.front());
  if (!asciiSpace(first) && first != 0xC2 && (first < 0xE1 || first > 0xE3)) {
    return 0;
  }
  for (std::string_view blank : kBlanks) {
    if (text.starts_with(blank)) {
      return blank.size();
    }
  }
  return 0;
}

// UTF-8 is self-synchronising, so a whole encoded blank at the end is a blank character.
std::size_t trailingBlankLength(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto last = static_cast<unsigned char>(text.back());
  if (!asciiSpace(last) && (last < 0x80 || last > 0xBF)) {
    return 0;
  }
  for (std::string_view blank : kBlanks) {
    if (text.ends_with(blank)) {
      return blank.size();
    }
  }
  return 0;
}

bool isSeparator(char c) {
  return c == ',' || c == '.';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t separatorCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isSeparator));
}

std::size_t digitRun(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && isDigit(text[end])) {
    ++end;
  }
  return end - from;
}

// Matches [+-]?(\d+([.,]\d*)?|[.,]\d+) against the whole text.
bool hasDecimalShape(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  const std::size_t integerDigits = digitRun(text, i);
  i += integerDigits;
  if (i == text.size()) {
    return integerDigits > 0;
  }
  if (!isSeparator(text[i])) {
    return false;
  }
  ++i;
  const std::size_t fractionDigits = digitRun(text, i);
  i += fractionDigits;
  return i == text.size() && integerDigits + fractionDigits > 0;
}

// from_chars reports underflow as out of range too; a number whose integer part is zero cannot
// overflow, and its nearest float is a zero of its sign.
bool hasZeroIntegerPart(std::string_view number) {
  const std::size_t start = number.starts_with('-') ? 1 : 0;
  const std::size_t end = std::min(number.find('.'), number.size());
  return std::all_of(number.begin() + static_cast<std::ptrdiff_t>(start),
                     number.begin() + static_cast<std::ptrdiff_t>(end),
                     [](char c) { return c == '0'; });
}

// The text has the decimal shape already; converts it with a point and without a plus sign.
std::expected<double, Error> convertDecimal(std::string_view text) {
  std::string number(text.starts_with('+') ? text.substr(1) : text);
  std::replace(number.begin(), number.end(), ',', '.');
  double value = 0;
  const char* last = number.data() + number.size();
  const auto [end, ec] = std::from_chars(number.data(), last, value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range && hasZeroIntegerPart(number)) {
    return number.starts_with('-') ? -0.0 : 0.0;
  }
  if (ec != std::errc{} || end != last || !std::isfinite(value)) {
    return std::unexpected(MakeError(Code::InvalidNumber));
  }
  return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (const std::size_t n = leadingBlankLength(text)) {
    text.remove_prefix(n);
  }
  while (const std::size_t n = trailingBlankLength(text)) {
    text.remove_suffix(n);
  }
  return text;
}

std::expected<double, Error> ParseDecimal(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) {
    return std::unexpected(MakeError(Code::InvalidNumber));
  }
  // Counted before the shape so that 1.234,5 reads as a separator problem, not as garbage.
  if (separatorCount(trimmed) > 1) {
    return std::unexpected(MakeError(Code::AmbiguousNumber));
  }
  if (!hasDecimalShape(trimmed)) {
    return std::unexpected(MakeError(Code::InvalidNumber));
  }
  return convertDecimal(trimmed);
}

bool ThreeDigitHint(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  const std::size_t separator = trimmed.find_first_of(",.");
  if (separator == std::string_view::npos || separatorCount(trimmed) > 1) {
    return false;
  }
  const std::string_view after = trimmed.substr(separator + 1);
  return after.size() == 3 && digitRun(after, 0) == 3;
}

std::string ShortestPlain(double value) {
  // The largest double needs 309 digits in plain notation.
  std::array<char, 400> buffer{};
  const auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (ec != std::errc{}) {
    return {};
  }
  return std::string(buffer.data(), end);
}

int StepDecimals(double step) {
  if (!(step > 0) || !std::isfinite(step)) {
    return 0;
  }
  const std::string written = ShortestPlain(step);
  const std::size_t point = written.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(written.size() - point - 1);
}

double RoundToStep(double x, double step) {
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(x)) {
    return x;
  }
  const double steps = std::round(x / step);  // std::round takes halves away from zero
  const double stepped = steps * step;
  const double scale = std::pow(10.0, StepDecimals(step));
  const double scaled = stepped * scale;
  // Removing the residue needs the scaled value; for extreme steps it is out of reach.
  if (!std::isfinite(stepped) || !std::isfinite(scaled)) {
    return std::isfinite(stepped) ? stepped : x;
  }
  return std::round(scaled) / scale;
}

}  // namespace veldora::domain
