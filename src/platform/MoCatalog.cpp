/*
 * Reads a catalogue in one pass: the byte order is settled from the first word, then the two
 * tables of originals and translations are walked in step. A read outside the bytes gives nothing,
 * and that makes the whole load fail. What is kept is copied into the maps, so the input bytes may
 * go once reading ends. Lookups then use only the maps and the plural rule.
 */
#include "platform/MoCatalog.h"

#include <cstdint>

namespace platform {

namespace {
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Must run before other reads: the magic is read low byte first, and if it comes out reversed,
  // later words are put together the other way.
  bool Begin() {
    std::optional<std::uint32_t> magic = Word(0);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) return false;
    swapped_ = *magic == kSwappedMagic;
    // Major revision 0 and 1 keep the tables where this reads them.
    std::optional<std::uint32_t> revision = Word(4);
    return revision && (*revision >> 16) <= 1;
  }
  std::optional<std::uint32_t> Word(size_t at) const {
    // Subtracting after the first test keeps the check from wrapping, which at + 4 could do.
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    auto byte = [&](size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + k])); };
    return swapped_ ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                    : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
  }
  // The string whose length and offset stand at `at` in a table.
  std::optional<std::string_view> String(size_t at) const {
    std::optional<std::uint32_t> length = Word(at), offset = Word(at + 4);
    if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset < *length) return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
  bool swapped_ = false;
};

// Keeps empty parts, so a form's index stays its position: "a", NUL, NUL, "b" gives "a", "" and
// "b".
std::vector<std::string> SplitAtNul(std::string_view text) {
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    size_t nul = text.find('\0', from);
    parts.emplace_back(text.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
    if (nul == std::string_view::npos) return parts;
    from = nul + 1;
  }
}

// The rest of the header's line that starts with `name`.
std::string HeaderField(std::string_view header, std::string_view name) {
  size_t at = header.find(name);
  // An empty result makes PluralRule::Parse refuse, which leaves the catalogue on its default
  // rule.
  if (at == std::string_view::npos) return {};
  size_t end = header.find('\n', at);
  const size_t from = at + name.size();
  return std::string(header.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}
}  // namespace

std::optional<MoCatalog> MoCatalog::Read(std::string_view bytes) {
  Reader reader(bytes);
  if (!reader.Begin()) return std::nullopt;
  std::optional<std::uint32_t> count = reader.Word(8), originals = reader.Word(12), translations = reader.Word(16);
  if (!count || !originals || !translations) return std::nullopt;
  MoCatalog catalog;
  for (std::uint32_t i = 0; i < *count; ++i) {
    // A table entry is two words, length then offset, hence the step of 8: with the table at 28,
    // entry 2 is read at 44.
    std::optional<std::string_view> english = reader.String(*originals + 8ull * i);
    std::optional<std::string_view> translated = reader.String(*translations + 8ull * i);
    if (!english || !translated) return std::nullopt;
    // The empty original carries the header, not a text to show. It is skipped even when its rule
    // is refused.
    if (english->empty()) {
      if (auto rule = PluralRule::Parse(HeaderField(*translated, "Plural-Forms:"))) catalog.plural_ = *rule;
      continue;
    }
    // Texts with a context are not used by the game.
    if (english->find('\x04') != std::string_view::npos || translated->empty()) continue;
    size_t nul = english->find('\0');
    // A NUL in the original separates singular from plural; only the singular becomes the key. For
    // a repeated key, emplace keeps the first entry.
    if (nul == std::string_view::npos) catalog.texts_.emplace(std::string(*english), std::string(*translated));
    else catalog.plurals_.emplace(std::string(english->substr(0, nul)), SplitAtNul(*translated));
  }
  return catalog;
}

const std::string* MoCatalog::Find(std::string_view english) const {
  auto found = texts_.find(english);
  return found == texts_.end() ? nullptr : &found->second;
}

const std::string* MoCatalog::FindPlural(std::string_view english, unsigned long n) const {
  auto found = plurals_.find(english);
  if (found == plurals_.end()) return nullptr;
  const size_t form = static_cast<size_t>(plural_.FormFor(n));
  // The rule's form count and the number of translated forms come from separate places, so the
  // index is checked here too. The pointer refers to the catalogue's own string.
  return form < found->second.size() && !found->second[form].empty() ? &found->second[form] : nullptr;
}

}  // namespace platform
