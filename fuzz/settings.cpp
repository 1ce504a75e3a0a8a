// The settings decoder and writer: the fast reader of the common forms and the general reader
// decode every text alike; whatever text decodes, the record it gives is written in a form that
// decodes back cleanly to the same record and is written again to the same bytes, as is the
// record once sanitised (what a load keeps and the next save writes).
#include "settings/settings.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "require.h"
#include "settings/codec.h"

namespace {

using namespace veldora::settings;

void requireRoundTrip(const Settings& s) {
  const std::string written = Encode(s);
  const Decoded back = Decode(written, Defaults("en-GB"));
  REQUIRE(back.Parsed && back.Clean);
  REQUIRE(back.S == s);
  REQUIRE(Encode(back.S) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Decoded decoded = Decode(text, Defaults("hr-HR"));
  const Decoded general = DecodeGeneral(text, Defaults("hr-HR"));
  REQUIRE(decoded.Parsed == general.Parsed && decoded.Clean == general.Clean);
  REQUIRE(decoded.SchemaVersion == general.SchemaVersion && decoded.S == general.S);
  REQUIRE(!decoded.Clean || decoded.Parsed);
  if (!decoded.Parsed) {
    return 0;
  }
  requireRoundTrip(decoded.S);
  Sanitize(decoded.S);
  requireRoundTrip(decoded.S);
  return 0;
}
