#pragma once

#include <string>
#include <string_view>

namespace veldora::update {

// The vendor's download page, opened whenever an offered address cannot be trusted.
std::string DefaultDownloadPage();

// The address itself when it is an https URL on the vendor's domain or its www. host (any letter
// case, no user information, no port); otherwise DefaultDownloadPage().
std::string SafeURL(std::string_view address);

}  // namespace veldora::update
