#include "update/safe_url.h"

#include <gtest/gtest.h>

#include <string>

#include "build_config.h"

namespace veldora::update {
namespace {

const std::string kHost = build::kSiteDomain;

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

TEST(SafeURL, DefaultPageIsOnTheSiteHostAndPassesItself) {
  EXPECT_EQ(DefaultDownloadPage(), std::string("https://") + build::kSiteHost + "/vesk");
  EXPECT_EQ(SafeURL(DefaultDownloadPage()), DefaultDownloadPage());
  EXPECT_EQ(DefaultDownloadPage().find("www.www."), std::string::npos);
}

TEST(SafeURL, KeepsHttpsAddressesOnTheVendorsSite) {
  const std::string cases[] = {
      "https://" + kHost + "/vesk/download?v=1.2.0#win",
      "https://www." + kHost + "/vesk",
      "https://" + kHost,
      "https://WWW." + upper(kHost) + "/Vesk/Setup.exe",
      "HTTPS://" + kHost + "/x",
  };
  for (const auto& address : cases) {
    EXPECT_EQ(SafeURL(address), address);
  }
}

TEST(SafeURL, ReplacesEveryOtherAddress) {
  const std::string cases[] = {
      "",
      "not a url",
      "http://" + kHost + "/vesk",       // not https
      "https://" + kHost + ":443/vesk",  // any explicit port
      "https://www." + kHost + ":8443/vesk",
      "https://" + kHost + "@evil.test/",  // vendor's name as user information
      "https://user@" + kHost + "/",       // user information on the right host
      "https://" + kHost + "./vesk",       // trailing dot
      "https:/" + kHost + "/vesk",         // empty host
      "https:///vesk",
      "https://evil" + kHost + "/",        // merely ends with the domain
      "https://" + kHost + ".evil.test/",  // merely begins with it
      "https://shop." + kHost + "/",       // other subdomains
      "https://www.www." + kHost + "/",
      "https://" + kHost + "\\@evil.test/",  // backslash
      "https:\\\\" + kHost + "\\vesk",
      "https://%6C" + kHost.substr(1) + "/",  // percent-encoded letter
      "https://lum\xd0\xbera.net/",           // Cyrillic look-alike letter
      "https://www.lumor\xc9\x91.net/",       // Latin alpha look-alike
      "ftp://" + kHost + "/vesk",
      "javascript://" + kHost + "/%0Aalert(1)",
  };
  for (const auto& address : cases) {
    EXPECT_EQ(SafeURL(address), DefaultDownloadPage()) << '"' << address << '"';
  }
}

}  // namespace
}  // namespace veldora::update
