#include "i18n/catalog.h"

#include "i18n/catalog_data.h"
#include "i18n/format.h"

namespace veldora::i18n {

namespace {

// Replaces every occurrence of `from`, scanning past each inserted value so that a value
// holding its own placeholder cannot loop.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos)) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
}

}  // namespace

std::string Catalog::T(std::string_view key) const {
  if (const auto it = texts_.find(key); it != texts_.end()) {
    return it->second;
  }
  std::string framed = "!";
  framed.append(key).append("!");
  return framed;
}

std::string Catalog::Tp(std::string_view key, const Params& params) const {
  std::string text = T(key);
  for (const auto& [name, value] : params) {
    replaceAll(text, "{" + name + "}", value);
  }
  return text;
}

std::string Catalog::ErrorText(const domain::Error& error) const {
  Params params;
  for (const auto& [name, value] : error.Params) {
    params.emplace(name, FormatAuto(value, lang_).Text);
  }
  for (const auto& [name, text] : error.Names) {
    params.emplace(name, text);
  }
  std::string key = "error.";
  key.append(domain::CodeText(error.Code));
  return Tp(key, params);
}

Catalog Load(std::string_view code) {
  if (const TextMap* texts = BuiltinCatalog(code)) {
    return Catalog(Lang(code), *texts);
  }
  constexpr std::string_view kFallback = "en-GB";
  return Catalog(Lang(kFallback), *BuiltinCatalog(kFallback));
}

}  // namespace veldora::i18n
