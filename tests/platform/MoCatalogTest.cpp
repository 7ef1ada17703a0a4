// The .mo reader: the shipped catalogues as msgfmt compiled them, either byte order, and bytes
// that are not a whole catalogue.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/MoCatalog.h"

namespace {

using platform::MoCatalog;

// A file that cannot be opened gives an empty string, which Read refuses, so the test stops at its
// ASSERT_TRUE.
std::string Shipped(const std::string& language) {
  std::ifstream in(std::filesystem::path(TUMBLOR_ASSET_DIR) / "locale" / (language + ".mo"), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A catalogue in the documented layout: header, the two tables of (length, offset), the strings.
std::string Compiled(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian) {
  // Entries are written in the order given, without sorting. Each word goes out lowest byte first,
  // or highest first for bigEndian: 28 becomes 1c 00 00 00 or 00 00 00 1c.
  std::string out;
  auto word = [&](std::uint32_t value) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(value >> (bigEndian ? 24 - 8 * k : 8 * k)));
  };
  const auto count = static_cast<std::uint32_t>(entries.size());
  // The header is seven words, 28 bytes, and a table row is two words. With two entries the
  // translations' table starts at 44 and the strings at 60.
  const std::uint32_t originals = 28, translations = originals + 8 * count;
  std::uint32_t at = translations + 8 * count;
  std::string strings;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> originalSpans, translatedSpans;
  for (const auto& [english, translated] : entries) {
    // Offsets count from the start of the file. Lengths leave out the closing NUL but include one
    // inside the text, which parts a singular from its plural.
    originalSpans.push_back({static_cast<std::uint32_t>(english.size()), at + static_cast<std::uint32_t>(strings.size())});
    strings += english + '\0';
  }
  for (const auto& [english, translated] : entries) {
    translatedSpans.push_back({static_cast<std::uint32_t>(translated.size()), at + static_cast<std::uint32_t>(strings.size())});
    strings += translated + '\0';
  }
  for (std::uint32_t value : {0x950412deu, 0u, count, originals, translations, 0u, 0u}) word(value);
  // The tables have to follow the header in this order, as their offsets above assume.
  for (auto [length, offset] : originalSpans) word(length), word(offset);
  for (auto [length, offset] : translatedSpans) word(length), word(offset);
  return out + strings;
}

TEST(MoCatalog, ReadsTheShippedCatalogueWithItsPluralRule) {
  std::optional<MoCatalog> russian = MoCatalog::Read(Shipped("ru"));
  ASSERT_TRUE(russian);
  EXPECT_EQ(russian->Plural().Count(), 3);
  ASSERT_TRUE(russian->Find("PLAY"));
  EXPECT_EQ(*russian->Find("PLAY"), "ИГРАТЬ");
  EXPECT_EQ(*russian->Find("Day {n}"), "День {n}");
  EXPECT_FALSE(russian->Find("not a text of the game"));
  // A text with a plural is found by its singular, in the form the count takes.
  EXPECT_FALSE(russian->Find("VIDEO"));
  // In Russian, 5 takes a plural form; the key is still the singular.
  EXPECT_TRUE(russian->FindPlural("VIDEO", 5));
  std::optional<MoCatalog> german = MoCatalog::Read(Shipped("de"));
  ASSERT_TRUE(german);
  EXPECT_EQ(*german->FindPlural("VIDEO", 1), "VIDEO");
  EXPECT_EQ(*german->FindPlural("VIDEO", 3), "VIDEOS");
}

TEST(MoCatalog, ReadsBothByteOrders) {
  // The entry with the empty original carries the plural rule. The texts with a NUL inside are
  // given their length, since a plain literal would end at that NUL; è takes two bytes, hence 14.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"", "Plural-Forms: nplurals=2; plural=(n > 1);\n"}, {"YES", "OUI"}, {std::string("coin\0coins", 10), std::string("pièce\0pièces", 14)}};
  for (bool bigEndian : {false, true}) {
    std::optional<MoCatalog> catalog = MoCatalog::Read(Compiled(entries, bigEndian));
    ASSERT_TRUE(catalog) << bigEndian;
    EXPECT_EQ(*catalog->Find("YES"), "OUI");
    // The rule n > 1 is false for 0, which picks form 0, the singular.
    EXPECT_EQ(*catalog->FindPlural("coin", 0), "pièce") << "French counts 0 as one";
    EXPECT_EQ(*catalog->FindPlural("coin", 2), "pièces");
  }
}

TEST(MoCatalog, RefusesBytesThatAreNotAWholeCatalogue) {
  const std::string whole = Compiled({{"YES", "JA"}}, false);
  EXPECT_TRUE(MoCatalog::Read(whole));
  EXPECT_FALSE(MoCatalog::Read(""));
  // The file is 51 bytes long and JA lies at 48. With 47 bytes left, its table row points past the
  // end.
  EXPECT_FALSE(MoCatalog::Read(whole.substr(0, whole.size() - 4))) << "a string past the end";
  // These 20 bytes still hold the magic and both table offsets, but the tables would start at 28
  // and 36.
  EXPECT_FALSE(MoCatalog::Read(whole.substr(0, 20))) << "tables past the end";
  std::string otherMagic = whole;
  otherMagic[0] = 'x';
  EXPECT_FALSE(MoCatalog::Read(otherMagic));
}

TEST(MoCatalog, AnEmptyTranslationIsNone) {
  std::optional<MoCatalog> catalog = MoCatalog::Read(Compiled({{"YES", ""}, {"NO", "NEIN"}}, false));
  ASSERT_TRUE(catalog);
  EXPECT_FALSE(catalog->Find("YES"));
  // The entry without a translation is left out of the size as well.
  EXPECT_EQ(catalog->Size(), 1u);
}

}  // namespace
