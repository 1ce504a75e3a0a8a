#include "i18n/catalog_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>

#include "i18n_embedded.h"

namespace veldora::i18n {

std::string_view BuiltinCatalogText(std::string_view code) {
  if (code == "hr-HR") {
    return data::hr_HR_json();
  }
  if (code == "en-GB") {
    return data::en_GB_json();
  }
  return {};
}

std::expected<TextMap, std::string> ParseCatalog(std::string_view code, std::string_view json) {
  const auto failure = [code](std::string_view reason) {
    std::string message = "embedded locale ";
    message.append(code).append(": ").append(reason);
    return std::unexpected(std::move(message));
  };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    return failure(e.what());
  }
  if (!doc.is_object()) {
    return failure("not a JSON object");
  }
  TextMap texts;
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      return failure("member \"" + key + "\" is not a string");
    }
    texts.emplace(key, value.get<std::string>());
  }
  return texts;
}

TextMap ParseCatalogOrStop(std::string_view code, std::string_view json) {
  auto texts = ParseCatalog(code, json);
  if (!texts) {
    std::fprintf(stderr, "%s\n", texts.error().c_str());
    std::abort();
  }
  return std::move(*texts);
}

const TextMap* BuiltinCatalog(std::string_view code) {
  static std::array<std::once_flag, kLanguages.size()> decoded;
  static std::array<TextMap, kLanguages.size()> catalogs;
  const auto* at = std::find(kLanguages.begin(), kLanguages.end(), code);
  if (at == kLanguages.end()) {
    return nullptr;
  }
  const auto i = static_cast<std::size_t>(at - kLanguages.begin());
  std::call_once(decoded[i], [i] {
    catalogs[i] = ParseCatalogOrStop(kLanguages[i], BuiltinCatalogText(kLanguages[i]));
  });
  return &catalogs[i];
}

std::map<Lang, const TextMap*, std::less<>> BuiltinCatalogs() {
  std::map<Lang, const TextMap*, std::less<>> all;
  for (const auto code : kLanguages) {
    all.emplace(Lang(code), BuiltinCatalog(code));
  }
  return all;
}

}  // namespace veldora::i18n
