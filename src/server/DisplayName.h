#pragma once
// A player's display name: 3 to 16 characters (code points, after NFC and trimming the spaces
// at either end) of letters and digits of any script, with their combining marks, spaces,
// '-' and '_'. Read as strict UTF-8; control, format and other invisible characters (the
// default-ignorable ones, such as zero-width joiners and the Hangul fillers) are refused.
#include <string>
#include <string_view>

namespace tumblor::server {

struct NameCheck {
  std::string name;   // as stored (NFC, trimmed), when valid
  std::string fault;  // why not, a sentence for the player; empty when valid
};

class DisplayName {
 public:
  DisplayName() = delete;
  static constexpr size_t kMinLength = 3;
  static constexpr size_t kMaxLength = 16;

  static NameCheck Check(std::string_view raw);
};

}  // namespace tumblor::server
