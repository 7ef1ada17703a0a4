// The game record's reader and its replay: any text replays to a verdict without a fault, and
// a text the reader accepts is the one text of its record (read strictly, it writes back byte
// for byte) and reads back as an equal record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rules/GameRecord.h"
#include "rules/RecordReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tumblor::rules::GameRecord;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tumblor::rules::ReplayResult replayed = tumblor::rules::RecordReplay::Replay(text);
  if (replayed.valid != replayed.reason.empty()) std::abort();
  const auto read = GameRecord::FromText(text);
  const auto* record = std::get_if<GameRecord>(&read);
  if (!record) return 0;
  const std::string written = record->ToText();
  if (written != text) std::abort();
  const auto again = GameRecord::FromText(written);
  if (!std::holds_alternative<GameRecord>(again) || !(std::get<GameRecord>(again) == *record)) std::abort();
  return 0;
}
