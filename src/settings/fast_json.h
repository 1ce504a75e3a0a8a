#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldora::settings {

// A JSON value as the fast reader below builds it: objects keep their members in file order,
// duplicates included, so that the lookups can apply the general reader's rules.
struct JsonNode {
  enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  Kind Type = Kind::Null;
  bool Boolean = false;
  std::int64_t Integer = 0;    // Integer: a literal with a minus sign
  std::uint64_t Unsigned = 0;  // Unsigned: one without
  double Float = 0;
  std::string Text;
  std::vector<JsonNode> Items;    // an array's elements, or an object's member values
  std::vector<std::string> Keys;  // an object's member names, beside Items
};

// Reads the forms a settings file holds in practice (the program's own output, hand edits in
// any language) several times faster than the general reader: plain and simple-escaped
// strings in valid UTF-8, numbers that convert exactly, and the usual structure. Anything else
// (a \u escape, a byte order mark, a number out of range, any syntax error) gives nullopt, and
// the caller reads the text with the general reader, which decides. Where it gives a value,
// the value is the one the general reader gives.
std::optional<JsonNode> ReadCommonJson(std::string_view text);

}  // namespace veldora::settings
