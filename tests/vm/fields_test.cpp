#include "vm/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "domain/parse.h"

namespace veldora::vm {
namespace {

using domain::Error;
using domain::Known;

// The four parse operations brought to one result shape so one table covers them.
using Parser = std::function<std::expected<Known, Error>(std::string_view, std::string_view)>;

std::expected<Known, Error> asKnown(std::expected<double, Error> value) {
  if (!value) {
    return std::unexpected(value.error());
  }
  return Known::Of(*value);
}

const Parser kParse = [](std::string_view t, std::string_view f) { return asKnown(Parse(t, f)); };
const Parser kRequired = [](std::string_view t, std::string_view f) {
  return asKnown(required(t, f));
};
const Parser kOptional = ParseOptional;
const Parser kConcentration = ParseConcentration;

TEST(FieldParsing, ReadsNumbersAndNamesTheFailedInput) {
  struct Case {
    const char* Op;
    const Parser& Fn;
    const char* Text;
    Known Expected;     // when Error is empty
    const char* Error;  // text form of the expected failure
  };
  const Known unknown{};
  const Case cases[] = {
      {"Parse", kParse, " 2,5 ", Known::Of(2.5), ""},
      {"Parse", kParse, "-3", Known::Of(-3), ""},
      {"Parse", kParse, "1,2.3", {}, "AMBIGUOUS_NUMBER (ph)"},
      {"Parse", kParse, "abc", {}, "INVALID_NUMBER (ph)"},
      {"Parse", kParse, "   ", {}, "INVALID_NUMBER (ph)"},
      {"ParseOptional", kOptional, "   ", unknown, ""},
      {"ParseOptional", kOptional, "", unknown, ""},
      {"ParseOptional", kOptional, "0", Known::Of(0), ""},
      {"ParseOptional", kOptional, "-4,5", Known::Of(-4.5), ""},
      {"ParseOptional", kOptional, "abc", {}, "INVALID_NUMBER (ph)"},
      {"ParseOptional", kOptional, "1..5", {}, "AMBIGUOUS_NUMBER (ph)"},
      {"ParseConcentration", kConcentration, "-0,5", {}, "NEGATIVE_CONCENTRATION (ph)"},
      {"ParseConcentration", kConcentration, "0", Known::Of(0), ""},
      {"ParseConcentration", kConcentration, "-0", Known::Of(-0.0), ""},
      {"ParseConcentration", kConcentration, "\t", unknown, ""},
      {"ParseConcentration", kConcentration, "12.5", Known::Of(12.5), ""},
      {"ParseConcentration", kConcentration, "-x", {}, "INVALID_NUMBER (ph)"},
      {"required", kRequired, "", {}, "UNKNOWN_CONCENTRATION (ph)"},
      {"required", kRequired, " \u00a0 ", {}, "UNKNOWN_CONCENTRATION (ph)"},
      {"required", kRequired, "-4", Known::Of(-4), ""},
      {"required", kRequired, "1,2.3", {}, "AMBIGUOUS_NUMBER (ph)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Op << " of \"" << c.Text << "\"");
    auto result = c.Fn(c.Text, "ph");
    if (*c.Error != '\0') {
      ASSERT_FALSE(result.has_value()) << result->V;
      EXPECT_EQ(result.error().Text(), c.Error);
      EXPECT_TRUE(result.error().Params.empty());
      continue;
    }
    ASSERT_TRUE(result.has_value()) << result.error().Text();
    EXPECT_EQ(*result, c.Expected);
  }
}

TEST(FieldParsing, NegativeZeroIsAConcentration) {
  auto zero = ParseConcentration("-0", "current");
  ASSERT_TRUE(zero.has_value());
  EXPECT_TRUE(std::signbit(zero->V));
}

TEST(FieldParsing, IsBlankTrimsUnicodeBlanks) {
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank(" \t\n\u2003"));
  EXPECT_FALSE(IsBlank(" 0 "));
}

}  // namespace
}  // namespace veldora::vm
