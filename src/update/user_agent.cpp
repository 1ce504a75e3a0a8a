#include "update/user_agent.h"

#include "update/os_version.h"

namespace veldora::update {

std::string UserAgent(std::string_view version, std::string_view lang) {
  const OSVersion os = osVersion();
  std::string text = "LumoraNET/";
  text.append(version).append(" (").append(os.Name).append("; ").append(os.Version);
  text.append("; ").append(lang).append(")");
  return text;
}

}  // namespace veldora::update
