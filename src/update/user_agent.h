#pragma once

#include <string>
#include <string_view>

namespace veldora::update {

// The identity sent with the update request, and the only data that leave the computer:
// "LumoraNET/1.0.0 (Windows 11; 10.0.22631; en-GB)".
std::string UserAgent(std::string_view version, std::string_view lang);

}  // namespace veldora::update
