/*
 * Turns damaged or foreign JSON into typed fields while losing as little as possible. Parse first
 * mends the raw text so that one bad byte or number cannot fail the whole parse, then hands a
 * reader to the visitor. Each read goes through Try, which finds the member, runs a strict
 * conversion and turns a thrown Error into an entry in the fault list. Readers for nested objects
 * share that list and extend the path, so a fault names the member from the top level down.
 */
#include "progress/JsonObjectReader.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

namespace tumblor {

namespace {

using Json = nlohmann::json;

// Doubles as a marker: Mend writes it over bad bytes and ToString looks for it afterwards.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string Named(const std::string& path) { return "\"" + path + "\""; }

std::int32_t ToInt32(const Json& value, const std::string& path) {
  // get<int>() would quietly turn booleans and floats into numbers and wrap large values.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned comes first because is_number_integer is true for unsigned values too, and a huge one
  // read as int64 would wrap. 2147483648 fails the comparison below and drops through to the
  // throw.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) return value.get<std::int32_t>();
  } else if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<std::int32_t>(number);
  }
  throw JsonObjectReader::Error(Named(path) + " is not a 32-bit integer");
}

std::string ToString(const Json& value, const std::string& path, bool mended) {
  if (!value.is_string()) throw JsonObjectReader::Error(Named(path) + " is not a string");
  std::string text = value.get<std::string>();
  // The flag covers the whole text, not this member: a U+FFFD that was really stored is accepted
  // only when no byte anywhere was replaced.
  if (mended && text.find(kReplacement) != std::string::npos)
    throw JsonObjectReader::Error(Named(path) + " is not UTF-8");
  return text;
}

const Json& ArrayOf(const Json& value, const std::string& path) {
  if (!value.is_array()) throw JsonObjectReader::Error(Named(path) + " is not an array");
  return value;
}

const Json& ObjectOf(const Json& value, const std::string& path) {
  if (!value.is_object()) throw JsonObjectReader::Error(Named(path) + " is not an object");
  return value;
}

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so 2. A continuation byte
  // such as 0x80 matches no case and gives 0.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // The bounds test must precede the loop and the range checks, which read up to at + length - 1.
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
  if (length == 2 && lead < 0xC2) return 0;
  // For example ED A0 80 has the shape of a three-byte sequence but would encode the surrogate
  // U+D800.
  if (length == 3 && ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) >= 0xA0))) return 0;
  if (length == 4 && ((lead == 0xF0 && byte(at + 1) < 0x90) || lead > 0xF4 || (lead == 0xF4 && byte(at + 1) >= 0x90)))
    return 0;
  return length;
}

// The length of the number at `at` when it is too large for a double (1e400), else 0.
size_t OverflowingNumber(std::string_view text, size_t at) {
  const auto partOfNumber = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; };
  // Only the head of a number is examined. In 0.0001e310, which is a finite 1e306, the tail 1e310
  // taken alone would look infinite.
  if (!(text[at] == '-' || (text[at] >= '0' && text[at] <= '9')) || (at > 0 && partOfNumber(text[at - 1]))) return 0;
  size_t end = at;
  while (end < text.size() && partOfNumber(text[end])) ++end;
  // Copied because strtod needs a terminated string, which a view does not promise.
  const std::string number(text.substr(at, end - at));
  if (number.find_first_of("eE") == std::string::npos) return 0;
  return std::isinf(std::strtod(number.c_str(), nullptr)) ? end - at : 0;
}

// The text as JSON can parse it: inside strings, bytes that are not UTF-8 become U+FFFD;
// outside them, NaN, infinities and numbers past a double's range (which JSON lacks or
// cannot hold) become null. `mended` says whether
// any byte was replaced.
std::string Mend(std::string_view text, bool& mended) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (inString) {
      // An escape is copied as a pair, so an escaped quote does not end the string and an escaped
      // backslash does not escape what follows it.
      if (c == '\\' && at + 1 < text.size()) {
        out.append(text.substr(at, 2));
        at += 2;
        continue;
      }
      // The closing quote is a one-byte sequence, so the step below still copies it.
      if (c == '"') inString = false;
      if (size_t length = Utf8Length(text, at)) {
        out.append(text.substr(at, length));
        at += length;
      } else {
        out.append(kReplacement);
        mended = true;
        // Moving on by a single byte lets the scan pick up again at the next good character; each
        // bad byte gets its own replacement.
        ++at;
      }
      continue;
    }
    if (c == '"') inString = true;
    // A null keeps the rest of the text parseable, and the typed reads then fault just the member
    // that holds it.
    if (size_t length = OverflowingNumber(text, at)) {
      out.append("null");
      at += length;
      continue;
    }
    bool replaced = false;
    // The minus belongs to the word: replacing Infinity alone would leave -null, which does not
    // parse.
    for (std::string_view word : {"NaN", "-Infinity", "Infinity"})
      if (text.substr(at, word.size()) == word) {
        out.append("null");
        at += word.size();
        replaced = true;
        break;
      }
    if (!replaced) out.push_back(text[at++]);
  }
  return out;
}

}  // namespace

// The value and the fault list are borrowed, so a reader must not outlive the visit it was made
// for.
JsonObjectReader::JsonObjectReader(const Json& value, Faults& faults, std::string path, bool mended)
    : object_(value), faults_(faults), path_(std::move(path)), mended_(mended) {}

JsonObjectReader::Faults JsonObjectReader::Parse(const std::string& text, const Visitor& visit) {
  bool mended = false;
  // With exceptions off, a syntax error comes back as a discarded value, which is turned into this
  // class's own Error.
  auto value = Json::parse(Mend(text, mended), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw Error("not JSON");
  return ReadValue(value, visit, mended);
}

JsonObjectReader::Faults JsonObjectReader::Visit(const Json& value, const Visitor& visit) {
  // Nothing was mended here, so a U+FFFD in the value counts as ordinary text.
  return ReadValue(value, visit, false);
}

JsonObjectReader::Faults JsonObjectReader::ReadValue(const Json& value, const Visitor& visit, bool mended) {
  if (!value.is_object()) throw Error("not a JSON object");
  Faults faults;
  visit(JsonObjectReader(value, faults, "", mended));
  return faults;
}

// A missing member is no fault, but a stored null is a member and reaches the conversion. Only
// Error is caught; other exceptions pass through to the caller.
template <class Reading>
void JsonObjectReader::Try(std::string_view key, Reading&& read) const {
  const Json* member = Member(key);
  if (!member) return;
  try {
    read(*member, PathOf(key));
  } catch (const Error& fault) {
    faults_.push_back(fault.what());
  }
}

void JsonObjectReader::Read(std::string_view key, std::int32_t& field) const {
  // The conversion throws before the assignment happens, which is what keeps the old value on a
  // fault.
  Try(key, [&](const Json& member, const std::string& path) { field = ToInt32(member, path); });
}

void JsonObjectReader::Read(std::string_view key, std::string& field) const {
  Try(key, [&](const Json& member, const std::string& path) { field = ToString(member, path, mended_); });
}

void JsonObjectReader::Read(std::string_view key, std::vector<std::int32_t>& field) const {
  // A list of numbers, such as a board, is whole or not at all: one bad cell spoils them all.
  Try(key, [&](const Json& member, const std::string& path) {
    std::vector<std::int32_t> list;
    // Elements are converted under the list's own path, so the fault names the list and not the
    // cell.
    for (auto& element : ArrayOf(member, path)) list.push_back(ToInt32(element, path));
    field = std::move(list);
  });
}

void JsonObjectReader::Read(std::string_view key, std::vector<std::string>& field) const {
  Try(key, [&](const Json& member, const std::string& path) {
    std::vector<std::string> list;
    const Json& array = ArrayOf(member, path);
    for (size_t i = 0; i < array.size(); ++i) {
      // The inner try drops one element and goes on: ["a", 5, "b"] gives a and b, with a fault for
      // index 1. Later elements move up, so positions are not kept.
      try {
        list.push_back(ToString(array[i], path + "[" + std::to_string(i) + "]", mended_));
      } catch (const Error& fault) {
        faults_.push_back(fault.what());
      }
    }
    field = std::move(list);
  });
}

void JsonObjectReader::ReadObject(std::string_view key, const Visitor& visit) const {
  Try(key, [&](const Json& member, const std::string& path) {
    // The trailing dot makes paths such as currentBrick.score. Bad members inside are caught by
    // the nested reader's own Try, so their neighbours are still read.
    visit(JsonObjectReader(ObjectOf(member, path), faults_, path + ".", mended_));
  });
}

void JsonObjectReader::ReadObjects(std::string_view key, const Visitor& visit) const {
  Try(key, [&](const Json& member, const std::string& path) {
    const Json& array = ArrayOf(member, path);
    for (size_t i = 0; i < array.size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      if (array[i].is_object())
        visit(JsonObjectReader(array[i], faults_, at + ".", mended_));
      else
        faults_.push_back(Named(at) + " is not an object");
    }
  });
}

const Json* JsonObjectReader::Member(std::string_view key) const {
  auto found = object_.find(key);
  // Points into the parsed value, so it is good only while that value lives.
  return found == object_.end() ? nullptr : &*found;
}

}  // namespace tumblor
