#include "update/url.h"

#include <gtest/gtest.h>

namespace veldora::update {
namespace {

TEST(ParseURL, SplitsEveryPart) {
  const auto url = ParseURL("HTTPS://me:pw@Www.Example.com:8443/a/b%20c?x=1&y=/?#top");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->Scheme, "HTTPS");
  EXPECT_EQ(url->UserInfo, "me:pw");
  EXPECT_EQ(url->Host, "Www.Example.com");
  EXPECT_EQ(url->Port, 8443);
  EXPECT_EQ(url->Path, "/a/b%20c");
  EXPECT_EQ(url->Query, "x=1&y=/?");
  EXPECT_EQ(url->Fragment, "top");
}

TEST(ParseURL, OptionalPartsStayAbsent) {
  const auto url = ParseURL("https://example.com");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->Host, "example.com");
  EXPECT_FALSE(url->UserInfo.has_value());
  EXPECT_FALSE(url->Port.has_value());
  EXPECT_EQ(url->Path, "");
  EXPECT_FALSE(url->Query.has_value());
  EXPECT_FALSE(url->Fragment.has_value());

  // An empty user information or query is still present.
  const auto marked = ParseURL("https://@example.com?");
  ASSERT_TRUE(marked.has_value());
  EXPECT_EQ(marked->UserInfo, "");
  EXPECT_EQ(marked->Query, "");
}

TEST(ParseURL, KeepsATrailingDotOnTheHost) {
  const auto url = ParseURL("https://example.com./x");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->Host, "example.com.");
}

TEST(ParseURL, RefusesMalformedAddresses) {
  const char* cases[] = {
      "",
      "example.com/x",                    // no scheme
      "1https://example.com/",            // scheme must start with a letter
      "https:/example.com/",              // no authority
      "https:example.com",                // no authority
      "https:///x",                       // empty host
      "https://:443/",                    // empty host with port
      "https://example.com:/",            // empty port
      "https://example.com:65536/",       // port out of range
      "https://example.com:+443/",        // signed port
      "https://example.com:44a/",         // port with a letter
      "https://a@b@example.com/",         // two '@'
      "https://example..com/",            // empty label
      "https://.example.com/",            // empty label
      "https://example.com../",           // two trailing dots
      "https://exa_mple.com/",            // underscore in host
      "https://exam%70le.com/",           // escape in host
      "https://ex\xc3\xa1mple.com/",      // non-ASCII in host
      "https://[::1]/",                   // IPv6 literals are not needed here
      "https://example.com\\@evil.test",  // backslash
      "https:\\\\example.com/",           // backslashes for slashes
      "https://example.com/a b",          // blank in path
      "https://example.com/%2",           // cut escape
      "https://example.com/%zz",          // bad escape
      "https://example.com/\xc3\xa1",     // non-ASCII in path
      "https://example.com/?q=\"x\"",     // quote in query
      "https://example.com/#a#b",         // '#' inside the fragment
      "https://example.com/\n",           // control character
      " https://example.com/",            // leading blank
  };
  for (const char* text : cases) {
    EXPECT_FALSE(ParseURL(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace veldora::update
