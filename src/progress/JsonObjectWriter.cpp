/*
 * Appends one JSON object to a caller's string, which must outlive the writer: construction opens
 * the brace, each Write adds a member and destruction closes it.
 */
#include "progress/JsonObjectWriter.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace tumblor {

JsonObjectWriter::JsonObjectWriter(std::string& out) : out_(out) { out_ += '{'; }

JsonObjectWriter::~JsonObjectWriter() { out_ += '}'; }

void JsonObjectWriter::Write(std::string_view name, std::int32_t value) {
  Name(name);
  Number(value);
}

void JsonObjectWriter::Write(std::string_view name, const std::vector<std::int32_t>& values) {
  Name(name);
  out_ += '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out_ += ',';
    Number(values[i]);
  }
  out_ += ']';
}

void JsonObjectWriter::Write(std::string_view name, std::string_view text) {
  Name(name);
  // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
  out_ += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonObjectWriter::Name(std::string_view name) {
  if (!first_) out_ += ',';
  first_ = false;
  out_ += '"';
  // Names go out unescaped, so they must hold no quotes, backslashes or control characters.
  out_ += name;
  out_ += "\":";
}

void JsonObjectWriter::Number(std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
}

}  // namespace tumblor
