// The update answer as the endpoint might send it, and the version parser. An answer that is
// accepted names a version that reads back to the same numbers when written plainly, and a
// download address that SafeURL keeps as it is; versions compare as a strict order.
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "require.h"
#include "update/fetch.h"
#include "update/http_client.h"
#include "update/safe_url.h"
#include "update/version.h"

namespace {

using namespace veldora::update;

class CannedClient final : public HttpClient {
 public:
  explicit CannedClient(std::string body) : body_(std::move(body)) {}
  HttpAnswer Send(const HttpRequest&) override { return {200, body_, {}}; }

 private:
  std::string body_;
};

std::string written(const Version& v) {
  return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]);
}

// A second reading of the version rules: three plain decimal numbers that fit 64 bits, with
// blanks around the whole text only.
bool looksLikeVersion(std::string_view text) {
  static const std::regex shape(
      R"(^[ \t\n\v\f\r]*(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)[ \t\n\v\f\r]*$)");
  std::match_results<std::string_view::const_iterator> parts;
  if (!std::regex_match(text.begin(), text.end(), parts, shape)) {
    return false;
  }
  for (std::size_t i = 1; i <= 3; ++i) {
    // 18446744073709551615 is the largest; a longer number or a larger one of that length does
    // not fit.
    const std::string number = parts[i].str();
    if (number.size() > 20 || (number.size() == 20 && number > "18446744073709551615")) {
      return false;
    }
  }
  return true;
}

void checkVersions(std::string_view a, std::string_view b) {
  const auto va = parse(a);
  REQUIRE(va.has_value() == looksLikeVersion(a));
  if (va) {
    REQUIRE(parse(written(*va)) == va);
  }
  REQUIRE(!Newer(a, a));
  REQUIRE(!(Newer(a, b) && Newer(b, a)));
  REQUIRE(Newer(a, b) == (va && parse(b) && *va < *parse(b)));
}

void checkAnswer(std::string body) {
  CannedClient client(std::move(body));
  const auto info =
      Fetch(std::chrono::steady_clock::now() + kFetchTimeLimit, client, UpdateEndpoint(), "fuzz");
  if (!info) {
    return;
  }
  REQUIRE(parse(info->Latest).has_value());
  REQUIRE(SafeURL(info->URL) == info->URL);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkAnswer(std::string(text));
  if (size <= 256) {
    // Two versions, split at the first newline if any.
    const auto cut = text.find('\n');
    checkVersions(text.substr(0, cut), cut == text.npos ? "" : text.substr(cut + 1));
  }
  return 0;
}
