// The messages between the program and its update-exchange helper. A message either side
// accepts reads back the same when written again, and a request's fields stay within what the
// decoder promises.
#include <cstdint>
#include <string_view>

#include "require.h"
#include "update/exchange_codec.h"

namespace {

using namespace veldora::update;

void checkRequest(std::string_view bytes) {
  const auto decoded = DecodeRequest(bytes);
  if (!decoded) {
    return;
  }
  REQUIRE(decoded->TimeLeft.count() >= 0);
  REQUIRE(decoded->Request.Headers.size() <= 64);
  const auto again = DecodeRequest(EncodeRequest(decoded->Request, decoded->TimeLeft));
  REQUIRE(again.has_value());
  REQUIRE(again->Request.Method == decoded->Request.Method);
  REQUIRE(again->Request.URL == decoded->Request.URL);
  REQUIRE(again->Request.Headers == decoded->Request.Headers);
  REQUIRE(again->Request.MaxBodyBytes == decoded->Request.MaxBodyBytes);
  REQUIRE(again->TimeLeft == decoded->TimeLeft);
}

void checkAnswer(std::string_view bytes) {
  const auto decoded = DecodeAnswer(bytes);
  if (!decoded) {
    return;
  }
  REQUIRE(decoded->Status >= 0 && decoded->Status <= 999);
  const auto again = DecodeAnswer(EncodeAnswer(*decoded));
  REQUIRE(again.has_value());
  REQUIRE(again->Status == decoded->Status);
  REQUIRE(again->Body == decoded->Body);
  REQUIRE(again->Error == decoded->Error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkRequest(bytes);
  checkAnswer(bytes);
  return 0;
}
