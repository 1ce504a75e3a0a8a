#pragma once

#include <chrono>
#include <expected>
#include <string>
#include <string_view>

namespace veldora::settings {

// RFC 3339 with nanoseconds and the local offset ("2026-01-31T14:25:30.123456789+01:00"); in
// UTC ("...Z") where the local offset has seconds that RFC 3339 cannot express.
std::string FormatTimestamp(std::chrono::system_clock::time_point t);

// The local date and time to the second as "20260131-142530", for file names.
std::string FormatFileStamp(std::chrono::system_clock::time_point t);

enum class TimestampFailure {
  Malformed,        // the text is not an RFC 3339 date-time
  Unrepresentable,  // a valid date-time outside the few centuries the clock spans
};

// Any RFC 3339 date-time.
std::expected<std::chrono::system_clock::time_point, TimestampFailure> ParseTimestamp(
    std::string_view text);

}  // namespace veldora::settings
