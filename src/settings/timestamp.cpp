#include "settings/timestamp.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>

namespace veldora::settings {
namespace {

using std::chrono::system_clock;
using Nanos = std::chrono::nanoseconds;

struct Civil {
  std::tm Fields{};
  long OffsetSeconds = 0;  // local time minus UTC
};

// The wall clock of `seconds` in the local zone, with that zone's offset at that moment.
std::optional<Civil> localCivil(std::time_t seconds) {
  Civil c;
#ifdef _WIN32
  std::tm utc{};
  if (localtime_s(&c.Fields, &seconds) != 0 || gmtime_s(&utc, &seconds) != 0) {
    return std::nullopt;
  }
  std::tm local = c.Fields;
  c.OffsetSeconds = static_cast<long>(_mkgmtime(&local) - seconds);
#else
  if (localtime_r(&seconds, &c.Fields) == nullptr) {
    return std::nullopt;
  }
  c.OffsetSeconds = c.Fields.tm_gmtoff;
#endif
  return c;
}

Civil utcCivil(std::chrono::sys_seconds seconds) {
  const auto days = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date{days};
  const std::chrono::hh_mm_ss time{seconds - days};
  Civil c;
  c.Fields.tm_year = static_cast<int>(date.year()) - 1900;
  c.Fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  c.Fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  c.Fields.tm_hour = static_cast<int>(time.hours().count());
  c.Fields.tm_min = static_cast<int>(time.minutes().count());
  c.Fields.tm_sec = static_cast<int>(time.seconds().count());
  return c;
}

void appendDigits(std::string& out, long long value, int width) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, width - (end - buf))), '0');
  out.append(buf, end);
}

// Reads exactly `width` digits at `pos`.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t width) {
  if (pos + width > text.size()) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - '0');
  }
  pos += width;
  return value;
}

bool expect(std::string_view text, std::size_t& pos, std::string_view choices) {
  if (pos >= text.size() || choices.find(text[pos]) == std::string_view::npos) {
    return false;
  }
  ++pos;
  return true;
}

// Fraction digits after the point as nanoseconds; digits beyond the ninth are dropped.
std::optional<long long> fraction(std::string_view text, std::size_t& pos) {
  long long nanos = 0;
  std::size_t count = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++count) {
    if (count < 9) {
      nanos = nanos * 10 + (text[pos] - '0');
    }
  }
  if (count == 0) {
    return std::nullopt;
  }
  for (; count < 9; ++count) {
    nanos *= 10;
  }
  return nanos;
}

// "Z", or "+HH:MM" / "-HH:MM", as seconds east of UTC.
std::optional<long> offset(std::string_view text, std::size_t& pos) {
  if (expect(text, pos, "Zz")) {
    return 0;
  }
  if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) {
    return std::nullopt;
  }
  const long sign = text[pos++] == '-' ? -1 : 1;
  auto hours = digits(text, pos, 2);
  if (!hours || !expect(text, pos, ":")) {
    return std::nullopt;
  }
  auto minutes = digits(text, pos, 2);
  if (!minutes || *hours > 23 || *minutes > 59) {
    return std::nullopt;
  }
  return sign * (*hours * 3600L + *minutes * 60L);
}

}  // namespace

std::string FormatTimestamp(system_clock::time_point t) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(t);
  const auto nanos = std::chrono::duration_cast<Nanos>(t - seconds).count();
  auto civil = localCivil(static_cast<std::time_t>(seconds.time_since_epoch().count()));
  if (!civil || civil->OffsetSeconds % 60 != 0) {
    civil = utcCivil(std::chrono::sys_seconds{seconds.time_since_epoch()});
  }
  const std::tm& f = civil->Fields;
  std::string out;
  appendDigits(out, f.tm_year + 1900LL, 4);
  out += '-';
  appendDigits(out, f.tm_mon + 1, 2);
  out += '-';
  appendDigits(out, f.tm_mday, 2);
  out += 'T';
  appendDigits(out, f.tm_hour, 2);
  out += ':';
  appendDigits(out, f.tm_min, 2);
  out += ':';
  appendDigits(out, f.tm_sec, 2);
  out += '.';
  appendDigits(out, nanos, 9);
  const long off = civil->OffsetSeconds;
  if (off == 0) {
    out += 'Z';
    return out;
  }
  out += off < 0 ? '-' : '+';
  appendDigits(out, (off < 0 ? -off : off) / 3600, 2);
  out += ':';
  appendDigits(out, (off < 0 ? -off : off) / 60 % 60, 2);
  return out;
}

std::string FormatFileStamp(system_clock::time_point t) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(t).time_since_epoch();
  auto civil = localCivil(static_cast<std::time_t>(seconds.count()));
  if (!civil) {
    civil = utcCivil(std::chrono::sys_seconds{seconds});
  }
  const std::tm& f = civil->Fields;
  std::string out;
  appendDigits(out, f.tm_year + 1900LL, 4);
  appendDigits(out, f.tm_mon + 1, 2);
  appendDigits(out, f.tm_mday, 2);
  out += '-';
  appendDigits(out, f.tm_hour, 2);
  appendDigits(out, f.tm_min, 2);
  appendDigits(out, f.tm_sec, 2);
  return out;
}

std::expected<system_clock::time_point, TimestampFailure> ParseTimestamp(std::string_view text) {
  const auto malformed = std::unexpected(TimestampFailure::Malformed);
  std::size_t pos = 0;
  const auto year = digits(text, pos, 4);
  const bool dateSep = year && expect(text, pos, "-");
  const auto month = dateSep ? digits(text, pos, 2) : std::nullopt;
  const bool daySep = month && expect(text, pos, "-");
  const auto day = daySep ? digits(text, pos, 2) : std::nullopt;
  const bool timeSep = day && expect(text, pos, "Tt");
  const auto hour = timeSep ? digits(text, pos, 2) : std::nullopt;
  const bool minuteSep = hour && expect(text, pos, ":");
  const auto minute = minuteSep ? digits(text, pos, 2) : std::nullopt;
  const bool secondSep = minute && expect(text, pos, ":");
  const auto second = secondSep ? digits(text, pos, 2) : std::nullopt;
  if (!second || *hour > 23 || *minute > 59 || *second > 59) {
    return malformed;
  }
  long long nanos = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const auto frac = fraction(text, pos);
    if (!frac) {
      return malformed;
    }
    nanos = *frac;
  }
  const auto off = offset(text, pos);
  const std::chrono::year_month_day date{std::chrono::year{*year},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  if (!off || pos != text.size() || !date.ok()) {
    return malformed;
  }
  const std::int64_t seconds = std::chrono::sys_days{date}.time_since_epoch().count() * 86400LL +
                               *hour * 3600LL + *minute * 60LL + *second - *off;
  // The clock's ticks span only a few hundred years around 1970.
  constexpr auto kLimit =
      std::chrono::duration_cast<std::chrono::seconds>(system_clock::duration::max()).count() - 1;
  if (seconds > kLimit || seconds < -kLimit) {
    return std::unexpected(TimestampFailure::Unrepresentable);
  }
  using Ticks = system_clock::duration;
  return system_clock::time_point{std::chrono::duration_cast<Ticks>(std::chrono::seconds{seconds}) +
                                  std::chrono::duration_cast<Ticks>(Nanos{nanos})};
}

}  // namespace veldora::settings
