#pragma once

#include <expected>
#include <functional>
#include <string>

#include "update/fetch.h"

namespace veldora::ui {

// What one update request gives: the answer, or why it failed (never shown to the user).
using FetchResult = std::expected<update::Info, std::string>;

// Performs the update request for a User-Agent text. Runs on a worker thread, so it must not
// touch the App or anything else the window's thread uses.
using UpdateFetcher = std::function<FetchResult(const std::string& userAgent)>;

// One request to the vendor's update endpoint over HTTPS, given up after the time limit.
// Blocks; safe to call from any thread.
FetchResult defaultFetchUpdate(const std::string& userAgent);

}  // namespace veldora::ui
