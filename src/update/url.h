#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldora::update {

// The parts of an absolute URL with an authority:
// scheme://[userinfo@]host[:port][path][?query][#fragment].
struct URL {
  std::string Scheme;                   // as written; compare in lower case
  std::optional<std::string> UserInfo;  // present whenever the authority holds an '@'
  std::string Host;                     // as written; a DNS name or dotted IPv4 address
  std::optional<int> Port;              // present whenever the authority names a port
  std::string Path;                     // empty or beginning with '/'
  std::optional<std::string> Query;     // without the '?'
  std::optional<std::string> Fragment;  // without the '#'
};

// A strict reader: the whole text must be printable ASCII with well-formed percent escapes (none
// in the host), and the host must be a non-empty name of letters, digits, hyphens and dots with no
// empty label (a single trailing dot is kept, as DNS allows it). Backslashes, blanks, bracketed
// IPv6 hosts, an empty port and a URL without "//" are refused with nullopt.
std::optional<URL> ParseURL(std::string_view text);

}  // namespace veldora::update
