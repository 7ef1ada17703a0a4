#pragma once
// Reads one stored JSON object into typed fields, strictly.
//
// Stored texts come from disk and may be damaged or written by an older build, so nothing
// is coerced: a member of another JSON type (a text, float or boolean where an integer
// belongs, an integer outside 32 bits) throws Error. A missing member leaves its field as
// it is, so fields keep their defaults; members nobody asks for are ignored.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tumblor {

class JsonObjectReader {
 public:
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  using Visitor = std::function<void(const JsonObjectReader&)>;

  // Throws Error unless `value` is an object. The reader keeps a reference to `value`.
  explicit JsonObjectReader(const nlohmann::json& value);

  // Parses `text` and lets `visit` read its top-level object; throws Error on any fault.
  static void Parse(const std::string& text, const Visitor& visit);

  void Read(std::string_view key, std::int32_t& field) const;
  void Read(std::string_view key, std::string& field) const;
  void Read(std::string_view key, std::vector<std::int32_t>& field) const;
  void Read(std::string_view key, std::vector<std::string>& field) const;
  // The member must be an object; `visit` reads its members.
  void ReadObject(std::string_view key, const Visitor& visit) const;
  // The member must be an array of objects; `visit` reads each element, in order.
  void ReadObjects(std::string_view key, const Visitor& visit) const;

 private:
  const nlohmann::json* Member(std::string_view key) const;

  const nlohmann::json& object_;
};

}  // namespace tumblor
