#include "update/url.h"

#include <charconv>

namespace veldora::update {
namespace {

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHex(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isUnreserved(char c) {
  return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isSubDelim(char c) {
  return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

// Every character is unreserved, a sub-delimiter, one of `extra`, or part of a "%HH" escape.
bool isEncoded(std::string_view text, std::string_view extra) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) {
        return false;
      }
      i += 2;
    } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool isScheme(std::string_view text) {
  if (text.empty() || !isAlpha(text.front())) {
    return false;
  }
  for (const char c : text) {
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

// Labels of letters, digits and hyphens joined by single dots; one trailing dot is allowed.
bool isHostName(std::string_view host) {
  if (host.ends_with('.')) {
    host.remove_suffix(1);
  }
  if (host.empty()) {
    return false;
  }
  std::size_t labelLength = 0;
  for (const char c : host) {
    if (c == '.') {
      if (labelLength == 0) {
        return false;
      }
      labelLength = 0;
    } else if (isAlpha(c) || isDigit(c) || c == '-') {
      ++labelLength;
    } else {
      return false;
    }
  }
  return labelLength > 0;
}

std::optional<int> parsePort(std::string_view text) {
  if (text.empty() || text.size() > 5) {
    return std::nullopt;
  }
  int port = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc{} || end != text.data() + text.size() || port > 65535) {
    return std::nullopt;
  }
  return port;
}

// Fills UserInfo, Host and Port from the text between "//" and the path.
bool parseAuthority(std::string_view authority, URL& url) {
  const auto at = authority.find('@');
  if (at != std::string_view::npos) {
    const auto info = authority.substr(0, at);
    if (!isEncoded(info, ":")) {
      return false;  // also refuses a second '@'
    }
    url.UserInfo = std::string(info);
    authority.remove_prefix(at + 1);
  }
  const auto colon = authority.find(':');
  if (colon != std::string_view::npos) {
    url.Port = parsePort(authority.substr(colon + 1));
    if (!url.Port) {
      return false;
    }
    authority = authority.substr(0, colon);
  }
  if (!isHostName(authority)) {
    return false;
  }
  url.Host = std::string(authority);
  return true;
}

// Splits "[path][?query][#fragment]" and checks the characters of each part.
bool parseRest(std::string_view rest, URL& url) {
  const auto hash = rest.find('#');
  if (hash != std::string_view::npos) {
    const auto fragment = rest.substr(hash + 1);
    if (!isEncoded(fragment, ":@/?")) {
      return false;
    }
    url.Fragment = std::string(fragment);
    rest = rest.substr(0, hash);
  }
  const auto question = rest.find('?');
  if (question != std::string_view::npos) {
    const auto query = rest.substr(question + 1);
    if (!isEncoded(query, ":@/?")) {
      return false;
    }
    url.Query = std::string(query);
    rest = rest.substr(0, question);
  }
  if (!isEncoded(rest, ":@/")) {
    return false;
  }
  url.Path = std::string(rest);
  return true;
}

}  // namespace

std::optional<URL> ParseURL(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || !isScheme(text.substr(0, colon))) {
    return std::nullopt;
  }
  URL url;
  url.Scheme = std::string(text.substr(0, colon));
  text.remove_prefix(colon + 1);
  if (!text.starts_with("//")) {
    return std::nullopt;
  }
  text.remove_prefix(2);
  const auto authorityEnd = text.find_first_of("/?#");
  if (!parseAuthority(text.substr(0, authorityEnd), url)) {
    return std::nullopt;
  }
  if (authorityEnd != std::string_view::npos && !parseRest(text.substr(authorityEnd), url)) {
    return std::nullopt;
  }
  return url;
}

}  // namespace veldora::update
