// ParseDecimal against a second reading of its rules written here from scratch: Unicode blanks
// trimmed, more than one separator ambiguous, then the shape as a regular expression, then the
// C library's correctly rounded conversion.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "domain/parse.h"
#include "require.h"

namespace {

using veldora::domain::Code;

bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The code point of the well-formed UTF-8 sequence of exactly `bytes`, if it is one.
std::optional<char32_t> decodeOne(std::string_view bytes) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const auto tail = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
  switch (bytes.size()) {
    case 1:
      return b(0) < 0x80 ? std::optional<char32_t>(b(0)) : std::nullopt;
    case 2:
      if (b(0) >= 0xC2 && b(0) <= 0xDF && tail(1)) {
        return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
      }
      return std::nullopt;
    case 3:
      if ((b(0) & 0xF0) == 0xE0 && tail(1) && tail(2)) {
        const char32_t c = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        return c >= 0x800 ? std::optional<char32_t>(c) : std::nullopt;
      }
      return std::nullopt;
    default:
      return std::nullopt;  // no blank needs four bytes
  }
}

std::string_view trim(std::string_view text) {
  for (bool again = true; again;) {
    again = false;
    for (std::size_t n = 1; n <= 3 && n <= text.size(); ++n) {
      if (const auto c = decodeOne(text.substr(0, n)); c && isWhiteSpace(*c)) {
        text.remove_prefix(n);
        again = true;
        break;
      }
    }
  }
  for (bool again = true; again;) {
    again = false;
    for (std::size_t n = 1; n <= 3 && n <= text.size(); ++n) {
      if (const auto c = decodeOne(text.substr(text.size() - n)); c && isWhiteSpace(*c)) {
        text.remove_suffix(n);
        again = true;
        break;
      }
    }
  }
  return text;
}

struct Expected {
  std::optional<double> Value;
  Code Error = Code::InvalidNumber;
};

Expected expected(std::string_view text) {
  const std::string_view t = trim(text);
  if (t.empty()) {
    return {};
  }
  std::size_t separators = 0;
  for (const char c : t) {
    separators += c == '.' || c == ',';
  }
  if (separators > 1) {
    return {std::nullopt, Code::AmbiguousNumber};
  }
  static const std::regex shape(R"(^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$)");
  std::string number(t);
  if (!std::regex_match(number, shape)) {
    return {};
  }
  for (char& c : number) {
    c = c == ',' ? '.' : c;
  }
  errno = 0;
  const double value = std::strtod(number.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) {
    return {};  // beyond the float range; an underflow reads as the nearest value
  }
  return {value};
}

bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The regular expression library recurses per character; typed numbers are short anyway.
  if (size > 256) {
    return -1;
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto got = veldora::domain::ParseDecimal(text);
  const Expected want = expected(text);
  REQUIRE(got.has_value() == want.Value.has_value());
  if (got) {
    REQUIRE(std::isfinite(*got));
    REQUIRE(sameBits(*got, *want.Value));
  } else {
    REQUIRE(got.error().Code == want.Error);
    REQUIRE(got.error().Field.empty());
  }
  return 0;
}
