#pragma once

#include <chrono>
#include <expected>
#include <string>
#include <string_view>

#include "update/http_client.h"

namespace veldora::update {

// The update request and its answer as bytes, for the helper process that carries the exchange
// out: the window's process then never loads the TLS libraries, and what they take is given
// back when the helper ends.
//
// A message is a tag line naming the format, then fields, each its length in decimal, a colon,
// that many bytes and a line feed, so any byte may stand in a field. The request's deadline
// crosses as the time left, the clocks of two processes being unrelated; cancelling is the
// caller's business (it ends the helper).

// What the helper is asked: the request, less its deadline and cancel token, and the time left.
struct ExchangeRequest {
  HttpRequest Request;
  std::chrono::milliseconds TimeLeft{0};
};

std::string EncodeRequest(const HttpRequest& request, std::chrono::milliseconds timeLeft);
std::string EncodeAnswer(const HttpAnswer& answer);

// A message that is not exactly one of the above, cut short or with anything after its last
// field, fails with a text (never shown to the user).
std::expected<ExchangeRequest, std::string> DecodeRequest(std::string_view bytes);
std::expected<HttpAnswer, std::string> DecodeAnswer(std::string_view bytes);

}  // namespace veldora::update
