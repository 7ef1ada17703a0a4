/*
 * Reads a request body into a map of strings through the SAX interface of nlohmann::json, without
 * building a document. The parser calls FlatObjectReader for each token, and a callback that
 * returns false ends the parse. The first fault is kept in the reader as an ApiError, which
 * JsonBody::Read throws once the parser has returned. Required fields are looked for last, when
 * the whole body has been read.
 */
#include "server/JsonBody.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "server/ApiError.h"

namespace tumblor::server {

namespace {

// A SAX reader that takes a flat object of strings and stops at the first thing that is not.
class FlatObjectReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  // The list is copied but its names are views, so their text must outlive the reader.
  explicit FlatObjectReader(std::initializer_list<JsonField> fields) : fields_(fields) {}

  std::map<std::string, std::string> values;
  // Has a meaning only once failed is true.
  ApiError error;
  bool failed = false;

  bool null() override { return Wrong("null"); }
  bool boolean(bool) override { return Wrong("a boolean"); }
  bool number_integer(number_integer_t) override { return Wrong("a number"); }
  bool number_unsigned(number_unsigned_t) override { return Wrong("a number"); }
  bool number_float(number_float_t, const string_t&) override { return Wrong("a number"); }
  bool binary(binary_t&) override { return Wrong("binary"); }
  bool start_array(std::size_t) override { return Wrong("an array"); }
  // Not reached in a parse, since start_array has already stopped it.
  bool end_array() override { return false; }
  bool string(string_t& value) override {
    // Depth 1 is inside the object; at depth 0 the string is the whole body.
    if (depth_ != 1) return Wrong("a string");
    values[key_] = value;
    return true;
  }
  bool start_object(std::size_t) override {
    if (depth_ != 0) return Wrong("an object");
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool key(string_t& name) override {
    const bool known = std::any_of(fields_.begin(), fields_.end(), [&](const JsonField& f) { return f.name == name; });
    if (!known) return Fail("unknown_field", "The body has a field \"" + Printable(name) + "\" that this call does not take.");
    // Each value is stored before the next key arrives, so a repeat is found here, before it could
    // replace the first value.
    if (values.count(name)) return Fail("duplicate_field", "The body has the field \"" + name + "\" twice.");
    key_ = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return Fail("bad_json", "The body is not valid JSON.");
  }

 private:
  // The depth tells the two cases apart: a body of 5 is not_an_object, while {"name": 5} is a
  // wrong_type naming the field "name".
  bool Wrong(const std::string& what) {
    if (depth_ == 0) return Fail("not_an_object", "The body must be a JSON object.");
    return Fail("wrong_type", "The field \"" + key_ + "\" must be a string, not " + what + ".");
  }
  // Returns false so that a callback can record the fault and stop the parser in one statement.
  bool Fail(std::string code, std::string message) {
    if (!failed) error = ApiError{400, std::move(code), std::move(message)};
    failed = true;
    return false;
  }
  // A field name echoed back, cut short and without control characters.
  static std::string Printable(const std::string& name) {
    std::string shown = name.substr(0, 32);
    std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return shown;
  }

  std::vector<JsonField> fields_;
  std::string key_;
  int depth_ = 0;
};

}  // namespace

std::map<std::string, std::string> JsonBody::Read(std::string_view body, std::initializer_list<JsonField> fields) {
  FlatObjectReader reader(fields);
  // The parser would call empty text bad JSON; skipping it lets an empty body pass when no field
  // is required, and otherwise end in missing_field.
  if (!body.empty()) {
    // The last argument makes the parse strict: text after the object, as in "{} x", is an error.
    const bool read = nlohmann::json::sax_parse(body, &reader, nlohmann::json::input_format_t::json, true);
    if (reader.failed) throw reader.error;
    if (!read) throw ApiError{400, "bad_json", "The body is not valid JSON."};
  }
  for (const JsonField& field : fields)
    if (field.required && !reader.values.count(std::string(field.name)))
      throw ApiError{400, "missing_field", "The body needs the field \"" + std::string(field.name) + "\"."};
  // A member of a local object is not moved by itself on return, so without std::move the map
  // would be copied.
  return std::move(reader.values);
}

}  // namespace tumblor::server
