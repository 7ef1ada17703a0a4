#pragma once
// Reads one stored JSON object into typed fields, member by member.
//
// Stored texts come from disk and may be damaged or written by an older build, so nothing
// is coerced: a member of another JSON type (a text, float or boolean where an integer
// belongs, an integer outside 32 bits, NaN or an infinity), or a text that is not UTF-8,
// leaves its field as it is and is named in the read's faults; a list of texts keeps its good
// elements. Only a text that is not a JSON object at all throws Error. A missing member
// leaves its field as it is, so fields keep their defaults; members nobody asks for are
// ignored.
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
  // What a read passed over, one entry a member, such as "\"coins\" is not a 32-bit integer".
  using Faults = std::vector<std::string>;
  using Visitor = std::function<void(const JsonObjectReader&)>;

  // Parses `text` and lets `visit` read its top-level object; throws Error when the text is
  // not a JSON object.
  static Faults Parse(const std::string& text, const Visitor& visit);
  // The same for a value parsed already.
  static Faults Visit(const nlohmann::json& value, const Visitor& visit);

  void Read(std::string_view key, std::int32_t& field) const;
  void Read(std::string_view key, std::string& field) const;
  void Read(std::string_view key, std::vector<std::int32_t>& field) const;
  void Read(std::string_view key, std::vector<std::string>& field) const;
  // A member that is an object: `visit` reads its members.
  void ReadObject(std::string_view key, const Visitor& visit) const;
  // A member that is an array: `visit` reads each element that is an object, in order.
  void ReadObjects(std::string_view key, const Visitor& visit) const;

 private:
  JsonObjectReader(const nlohmann::json& value, Faults& faults, std::string path, bool mended);
  static Faults ReadValue(const nlohmann::json& value, const Visitor& visit, bool mended);
  const nlohmann::json* Member(std::string_view key) const;
  // Runs `read` on the member `key`; a fault it throws is noted and the field kept.
  template <class Reading>
  void Try(std::string_view key, Reading&& read) const;
  std::string PathOf(std::string_view key) const { return path_ + std::string(key); }

  const nlohmann::json& object_;
  Faults& faults_;
  std::string path_;  // "currentBrick." inside a member object
  bool mended_;       // bytes that were not UTF-8 were replaced before parsing
};

}  // namespace tumblor
