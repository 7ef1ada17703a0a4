/*
 * Parses stored text and copies members into typed fields through one path: Member looks the key
 * up, a converter checks the JSON type, and the field is assigned after the check has passed.
 * Nested objects and arrays of objects go to a visitor through a further reader. Readers hold
 * references into the parsed document, which Parse keeps alive just for the duration of the visit,
 * so a visitor must not store the reader it is given.
 */
#include "progress/JsonObjectReader.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace tumblor {

namespace {

using Json = nlohmann::json;

std::string Named(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::int32_t ToInt32(const Json& value, std::string_view key) {
  // get<int>() would quietly turn booleans and floats into numbers and wrap large values.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // The JSON library stores a parsed 5 as unsigned and -5 as signed, so both kinds are tested.
  // 2147483648 is unsigned but above kMax, so it falls through to the throw, as do booleans and
  // floats.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) return value.get<std::int32_t>();
  } else if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<std::int32_t>(number);
  }
  throw JsonObjectReader::Error(Named(key) + " is not a 32-bit integer");
}

std::string ToString(const Json& value, std::string_view key) {
  if (!value.is_string()) throw JsonObjectReader::Error(Named(key) + " is not a string");
  return value.get<std::string>();
}

const Json& ArrayOf(const Json& value, std::string_view key) {
  if (!value.is_array()) throw JsonObjectReader::Error(Named(key) + " is not an array");
  return value;
}

const Json& ObjectOf(const Json& value, std::string_view key) {
  if (!value.is_object()) throw JsonObjectReader::Error(Named(key) + " is not an object");
  return value;
}

template <class T, class Convert>
std::vector<T> ToList(const Json& value, std::string_view key, Convert convert) {
  // The list is built apart from the caller's field, so a bad element throws before the field is
  // touched.
  std::vector<T> list;
  for (auto& element : ArrayOf(value, key)) list.push_back(convert(element, key));
  return list;
}

}  // namespace

JsonObjectReader::JsonObjectReader(const Json& value) : object_(value) {
  if (!value.is_object()) throw Error("not a JSON object");
}

void JsonObjectReader::Parse(const std::string& text, const Visitor& visit) {
  // With exceptions off, a syntax error yields a discarded value, which is turned into this
  // class's own Error so callers have one type to catch.
  auto value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw Error("not JSON");
  visit(JsonObjectReader(value));
}

void JsonObjectReader::Read(std::string_view key, std::int32_t& field) const {
  if (auto* member = Member(key)) field = ToInt32(*member, key);
}

void JsonObjectReader::Read(std::string_view key, std::string& field) const {
  if (auto* member = Member(key)) field = ToString(*member, key);
}

void JsonObjectReader::Read(std::string_view key, std::vector<std::int32_t>& field) const {
  if (auto* member = Member(key)) field = ToList<std::int32_t>(*member, key, ToInt32);
}

void JsonObjectReader::Read(std::string_view key, std::vector<std::string>& field) const {
  if (auto* member = Member(key)) field = ToList<std::string>(*member, key, ToString);
}

void JsonObjectReader::ReadObject(std::string_view key, const Visitor& visit) const {
  if (auto* member = Member(key)) visit(JsonObjectReader(ObjectOf(*member, key)));
}

void JsonObjectReader::ReadObjects(std::string_view key, const Visitor& visit) const {
  // Elements are checked one at a time: if the third is not an object, the visitor has already
  // handled the first two when Error is thrown.
  if (auto* member = Member(key))
    for (auto& element : ArrayOf(*member, key)) visit(JsonObjectReader(ObjectOf(element, key)));
}

const Json* JsonObjectReader::Member(std::string_view key) const {
  auto found = object_.find(key);
  // Null means the key is absent. A member holding JSON null is still found, and then fails its
  // type check.
  return found == object_.end() ? nullptr : &*found;
}

}  // namespace tumblor
