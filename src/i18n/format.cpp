#include "i18n/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace veldora::i18n {

namespace {

// Whether a fixed-point text has no non-zero digit.
bool readsAsZero(std::string_view text) {
  return std::ranges::none_of(text, [](char c) { return c >= '1' && c <= '9'; });
}

// Plain fixed-point text of `value`, exactly rounded by std::to_chars (ties to even), with a
// sign only when a non-zero digit follows it. Infinities and NaN come out as "inf", "-inf"
// and "nan".
std::string fixed(double value, int decimals) {
  decimals = std::max(decimals, 0);
  // The largest finite double has 309 integer digits; sign and point fit in the rest.
  std::string text(static_cast<std::size_t>(decimals) + 320, '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::fixed, decimals);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  if (std::isfinite(value) && text.starts_with('-') && readsAsZero(text)) {
    text.erase(0, 1);
  }
  return text;
}

std::string localised(std::string text, std::string_view lang) {
  if (lang == "hr-HR") {
    if (const auto point = text.find('.'); point != std::string::npos) {
      text[point] = ',';
    }
  }
  return text;
}

}  // namespace

std::string FormatNumber(double value, int decimals, std::string_view lang) {
  return localised(fixed(value, decimals), lang);
}

std::string FormatTrimmed(double value, int decimals, std::string_view lang) {
  std::string text = FormatNumber(value, decimals, lang);
  const auto separator = text.find_last_of(",.");
  if (separator == std::string::npos) {
    return text;
  }
  text.erase(text.find_last_not_of('0') + 1);
  if (text.size() == separator + 1) {
    text.pop_back();
  }
  return text;
}

AutoNumber FormatAuto(double value, std::string_view lang) {
  if (value == 0) {
    return {"0", false};
  }
  const double magnitude = std::fabs(value);
  if (magnitude >= 1 || !std::isfinite(value)) {
    return {FormatNumber(value, 2, lang), false};
  }
  // 2 - floor(log10 |v|), at most 4: three decimals in [0.1, 1), four below. Comparing with
  // 0.1 directly avoids the rounding of log10 near powers of ten.
  const int decimals = magnitude >= 0.1 ? 3 : 4;
  std::string text = fixed(value, decimals);
  if (!readsAsZero(text)) {
    return {localised(std::move(text), lang), false};
  }
  return {value > 0 ? "< " + localised("0.0001", lang) : "> " + localised("-0.0001", lang), true};
}

}  // namespace veldora::i18n
