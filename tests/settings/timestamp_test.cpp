/*
 * Checks the text form of an instant in both directions: FormatTimestamp and ParseTimestamp
 * against each other and against fixed texts, and FormatFileStamp on one example. Most cases share
 * one fixed instant, so an expected text can be worked out by adding the zone's offset. The
 * process time zone is changed only through ScopedTimeZone, which puts the old one back when its
 * scope ends.
 */
#include "settings/timestamp.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace veldora::settings {
namespace {

using namespace std::chrono;
using testing::ScopedTimeZone;

// 2026-01-31T14:25:30.123456789Z
const system_clock::time_point kInstant = time_point_cast<system_clock::duration>(
    sys_days{2026y / January / 31} + 14h + 25min + 30s + 123456789ns);

TEST(Timestamp, WritesTheLocalWallClockWithItsOffset) {
  struct Case {
    const char* Zone;
    const char* Text;
  };
  // POSIX rules count hours west of UTC as positive, so the signs flip: VLD-2:30 is written +02:30
  // and 14:25 becomes 16:55, while VLD5 is -05:00 and gives 09:25.
  const Case cases[] = {
      {"UTC0", "2026-01-31T14:25:30.123456789Z"},
      {"VLD-2:30", "2026-01-31T16:55:30.123456789+02:30"},
      {"VLD5", "2026-01-31T09:25:30.123456789-05:00"},
      // An offset with seconds has no RFC 3339 form: the instant is written in UTC instead.
      {"LMT-0:19:32", "2026-01-31T14:25:30.123456789Z"},
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.Zone);
    EXPECT_EQ(FormatTimestamp(kInstant), c.Text) << c.Zone;
    EXPECT_EQ(ParseTimestamp(c.Text), kInstant) << c.Zone;
  }
}

TEST(Timestamp, ReadsAnyOffsetToTheSameInstant) {
  // Digits past the ninth are dropped, not rounded or refused, and lower-case t and z are
  // accepted.
  for (const char* text :
       {"2026-01-31T14:25:30.123456789Z", "2026-01-31t14:25:30.123456789z",
        "2026-01-31T14:25:30.123456789+00:00", "2026-01-31T15:25:30.123456789+01:00",
        "2026-01-31T14:25:30.1234567891234Z"}) {
    EXPECT_EQ(ParseTimestamp(text), kInstant) << text;
  }
  // The fraction is read by place value: .5 is 500 ms, not 5 ns.
  EXPECT_EQ(ParseTimestamp("2026-01-31T14:25:30.5Z"),
            time_point_cast<system_clock::duration>(sys_days{2026y / January / 31} + 14h + 25min +
                                                    30s + 500ms));
  EXPECT_EQ(ParseTimestamp("1970-01-01T00:00:00Z"), system_clock::time_point{});
}

TEST(Timestamp, RejectsWhatIsNotAnRfc3339DateTime) {
  for (const char* text :
       {"", "yesterday", "2026-01-31", "2026-01-31T14:25:30", "2026-01-31 14:25:30Z",
        "2026-1-31T14:25:30Z", "2026-02-30T00:00:00Z", "2026-13-01T00:00:00Z",
        "2026-01-31T24:00:00Z", "2026-01-31T14:60:00Z", "2026-01-31T14:25:60Z",
        "2026-01-31T14:25:30.Z", "2026-01-31T14:25:30+1:00", "2026-01-31T14:25:30+24:00",
        "2026-01-31T14:25:30Z ", "+2026-01-31T14:25:30Z"}) {
    const auto parsed = ParseTimestamp(text);
    ASSERT_FALSE(parsed.has_value()) << text;
    EXPECT_EQ(parsed.error(), TimestampFailure::Malformed) << text;
  }
}

TEST(Timestamp, TellsAnInstantBeyondTheClockFromAMalformedText) {
  // The offset counts too: the last text is 10000-01-01T23:58:59 in UTC, past any four-digit year.
  for (const char* text :
       {"2500-01-01T00:00:00Z", "0001-01-01T00:00:00Z", "9999-12-31T23:59:59.999999999-23:59"}) {
    const auto parsed = ParseTimestamp(text);
    ASSERT_FALSE(parsed.has_value()) << text;
    EXPECT_EQ(parsed.error(), TimestampFailure::Unrepresentable) << text;
  }
}

TEST(Timestamp, NowSurvivesTheRoundTripInAnyZone) {
  const auto now = system_clock::now();
  for (const char* zone : {"UTC0", "VLD-13:45", "VLD3:30", "LMT-0:19:32"}) {
    ScopedTimeZone z(zone);
    EXPECT_EQ(ParseTimestamp(FormatTimestamp(now)), now) << zone;
  }
}

TEST(FileStamp, IsTheLocalTimeToTheSecond) {
  ScopedTimeZone zone("VLD-1");
  EXPECT_EQ(FormatFileStamp(kInstant), "20260131-152530");
}

}  // namespace
}  // namespace veldora::settings
