#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldora::settings {

// A JSON writer for the settings file's exact layout: two-space indent, one member or element
// per line, "[]" and "{}" for empty containers, no line break after the last character.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The next value's member name; only inside an object.
  void Key(std::string_view name);

  void String(std::string_view text);
  void Number(double value);
  void Integer(long long value);
  void Bool(bool value);
  void Null();

  const std::string& Text() const { return out_; }

 private:
  void beforeValue();
  void open(char bracket);
  void close(char bracket);
  void newLine();

  std::string out_;
  std::vector<bool> hasItems_;  // one entry per open container
  bool afterKey_ = false;
};

// Shortest text that reads back to the same double: plain from 1e-6 up to 1e21, else with an
// exponent ("1e-7", "1e+21"). Not-a-number and infinities have no JSON form and give "null".
void AppendJsonNumber(std::string& out, double value);

// A quoted JSON string. < > & and U+2028 U+2029 are escaped so the text is safe to embed in
// HTML and script; broken UTF-8 becomes U+FFFD so the file always reads back.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace veldora::settings
