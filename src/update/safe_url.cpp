#include "update/safe_url.h"

#include <algorithm>

#include "build_config.h"
#include "update/url.h"

namespace veldora::update {
namespace {

std::string lowerASCII(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

bool isVendorHost(std::string_view host) {
  const std::string domain = lowerASCII(build::kSiteDomain);
  const std::string lower = lowerASCII(host);
  return lower == domain || lower == "www." + domain;
}

}  // namespace

std::string DefaultDownloadPage() {
  return std::string("https://") + build::kSiteHost + "/vesk";
}

std::string SafeURL(std::string_view address) {
  // Judge the parsed host, never the text: "https://lumora.net@evil.test/" begins like a
  // vendor address but leads elsewhere.
  const auto url = ParseURL(address);
  if (url && lowerASCII(url->Scheme) == "https" && !url->UserInfo && !url->Port &&
      isVendorHost(url->Host)) {
    return std::string(address);
  }
  return DefaultDownloadPage();
}

}  // namespace veldora::update
