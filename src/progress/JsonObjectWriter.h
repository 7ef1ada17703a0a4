#pragma once
// Writes one JSON object of integer members straight into text, in the order they are added:
// the compact form a JSON library prints, without building a document first. A game state is
// written at the end of every turn, and the document cost more than the save itself.
//
// Names are the program's own literals and are written as they are, unescaped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tumblor {

class JsonObjectWriter {
 public:
  // Opens an object at the end of `out`; the destructor closes it.
  explicit JsonObjectWriter(std::string& out);
  ~JsonObjectWriter();
  JsonObjectWriter(const JsonObjectWriter&) = delete;
  JsonObjectWriter& operator=(const JsonObjectWriter&) = delete;

  void Write(std::string_view name, std::int32_t value);
  void Write(std::string_view name, const std::vector<std::int32_t>& values);
  // A string member, escaped as JSON wants it.
  void Write(std::string_view name, std::string_view text);
  // A member holding an object, which `fill` writes through the writer it is given.
  template <class Fill>
  void WriteObject(std::string_view name, Fill&& fill) {
    Name(name);
    JsonObjectWriter inner(out_);
    fill(inner);
  }

 private:
  void Name(std::string_view name);
  void Number(std::int32_t value);

  std::string& out_;
  bool first_ = true;
};

}  // namespace tumblor
