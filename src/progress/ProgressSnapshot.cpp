/*
 * Turns the player's progress into one JSON text and back, through the settings store. Take saves
 * the live UserProgress record first, then copies the carried keys and the best of each stored
 * game state. Restore has Parse check the text into plain maps before it touches the store, then
 * deletes the old progress, writes the new and makes UserProgress read itself again. Both
 * directions share kCarried and StoredBest, so they agree on which keys and game states count as
 * progress.
 */
#include "progress/ProgressSnapshot.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "platform/SaveTogether.h"
#include "progress/GameState.h"
#include "progress/JsonObjectReader.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {

using Json = nlohmann::json;
using K = StoredKeys;

// One list drives what Take copies, what Parse accepts and what Restore deletes. The size is
// written out: a number larger than the list would leave null pointers at the end, which those
// loops dereference.
constexpr std::array<const StoredKey*, 24> kCarried = {
    &K::UserProgress,      &K::CompleteAllQuest,        &K::Complete1SpinQuest,    &K::Reach512Quest,
    &K::Merge250BlockQuest, &K::UseHammerQuest,         &K::Done_CompleteAllQuest, &K::Done_Complete1SpinQuest,
    &K::Done_Reach512Quest, &K::Done_Merge250BlockQuest, &K::Done_UseHammerQuest,  &K::HammerPower,
    &K::SettingPower,      &K::R_1024,                  &K::R_2048,                &K::R_4096,
    &K::R_8192,            &K::R_16384,                 &K::RankGlobal,            &K::REWARDCLAIM,
    &K::REWARDTIME,        &K::FirstGameHintDone,       &K::PathMoveRulesSeen,     &K::SelectorGame,
};

// Game states are stored under their game ids, which the table does not list: any other key
// whose text reads as a game state with a best is one.
std::vector<std::string> GameStateKeys(platform::Context& run) {
  // Names are copied out first, so Restore can delete the keys without walking the store's own
  // collection as it changes.
  std::vector<std::string> keys;
  for (const auto& [key, value] : run.Prefs().All())
    if (!StoredKeys::Find(key) && key.find('.') == std::string::npos && ProgressSnapshot::StoredBest(run, key))
      keys.push_back(key);
  return keys;
}

// The snapshot's keys and bests, checked whole before anything is written.
struct Parsed {
  std::map<std::string, platform::Settings::Value> keys;
  std::map<std::string, int> bests;
};

std::optional<Parsed> Parse(const std::string& text) {
  const Json snapshot = Json::parse(text, nullptr, false);
  // With exceptions off, unreadable text gives a discarded value, which is not an object. A
  // missing "keys" or "bests" falls back to null and fails its check the same way.
  if (!snapshot.is_object() || snapshot.value("version", 0) != ProgressSnapshot::kVersion ||
      !snapshot.value("keys", Json()).is_object() || !snapshot.value("bests", Json()).is_object())
    return std::nullopt;
  Parsed parsed;
  for (const auto& [name, value] : snapshot["keys"].items()) {
    const StoredKey* key = StoredKeys::Find(name);
    const auto carried = ProgressSnapshot::Keys();
    // Comparing addresses works because Find and kCarried both point at rows of the one table. A
    // key the table has but snapshots do not carry, such as WindowX, refuses the whole text
    // instead of being skipped.
    if (!key || std::find(carried.begin(), carried.end(), key) == carried.end()) return std::nullopt;
    const bool integer = key->type == StoredKey::Type::Integer;
    if (integer ? !value.is_number_integer() : !value.is_string()) return std::nullopt;
    parsed.keys[name] = integer ? platform::Settings::Value(value.get<int>()) : value.get<std::string>();
  }
  for (const auto& [id, best] : snapshot["bests"].items()) {
    // The type test must come before get, which throws on a value that is not a number. The range
    // is compared in 64 bits before narrowing, so 3000000000 is refused, not wrapped.
    if (id.empty() || id.find('.') != std::string::npos || StoredKeys::Find(id) || !best.is_number_integer() ||
        best.get<std::int64_t>() < 0 || best.get<std::int64_t>() > INT32_MAX)
      return std::nullopt;
    parsed.bests[id] = best.get<int>();
  }
  return parsed;
}

// A game state with only its best: no board in progress.
std::string BestOnly(int best) {
  // The best goes in first and 0 last, so the current score ends at 0 while the top score keeps
  // the best.
  GameState state;
  state.SetScore(best);
  state.SetScore(0);
  return state.ToText();
}

}  // namespace

std::span<const StoredKey* const> ProgressSnapshot::Keys() { return kCarried; }

std::optional<int> ProgressSnapshot::StoredBest(platform::Context& run, const std::string& key) {
  const platform::Settings::Value* value = run.Prefs().Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  if (!text) return std::nullopt;
  const Json state = Json::parse(*text, nullptr, false);
  // An object without an integer topScore is turned away here, before GameState reads it, so other
  // JSON kept under an unlisted key does not count as a game.
  if (!state.is_object() || !state.value("topScore", Json()).is_number_integer()) return std::nullopt;
  GameState read;
  try {
    read.FromText(*text);
  } catch (const JsonObjectReader::Error&) {
    return std::nullopt;
  }
  return read.TopScore();
}

std::string ProgressSnapshot::Take(platform::Context& run) {
  UserProgress::Of(run).Save();  // the record as the game holds it
  Json keys = Json::object(), bests = Json::object();
  for (const StoredKey* key : kCarried) {
    // An absent key is left out of the snapshot, and Restore then leaves it absent too. The visit
    // keeps an integer a JSON number and a text a JSON string, the types Parse asks for.
    const platform::Settings::Value* value = run.Prefs().Find(key->name);
    if (value) std::visit([&](const auto& stored) { keys[key->name] = stored; }, *value);
  }
  // The dereference relies on GameStateKeys having kept just the keys for which StoredBest gave a
  // value.
  for (const std::string& id : GameStateKeys(run)) bests[id] = *StoredBest(run, id);
  // Indent -1 prints on one line. The replace handler swaps invalid UTF-8 in a stored text for the
  // replacement character, where the default handler would throw.
  return Json{{"version", kVersion}, {"keys", keys}, {"bests", bests}}.dump(-1, ' ', false,
                                                                            Json::error_handler_t::replace);
}

bool ProgressSnapshot::Restore(platform::Context& run, const std::string& text) {
  const std::optional<Parsed> parsed = Parse(text);
  if (!parsed) return false;
  auto& prefs = run.Prefs();
  {
    platform::SaveTogether together(prefs);
    // Deletions come before the writes: a mode or key the snapshot lacks must not keep this
    // device's old value.
    for (const std::string& id : GameStateKeys(run)) prefs.DeleteKey(id);
    for (const StoredKey* key : kCarried) prefs.DeleteKey(key->name);
    for (const auto& [name, value] : parsed->keys) {
      if (const int* number = std::get_if<int>(&value)) prefs.SetInt(name, *number);
      else prefs.SetString(name, std::get<std::string>(value));
    }
    for (const auto& [id, best] : parsed->bests) prefs.SetString(id, BestOnly(best));
    // Must follow the writes above: until it rereads, UserProgress still holds the old record in
    // memory.
    UserProgress::Of(run).Reread();
    prefs.Save();
  }
  return true;
}

}  // namespace tumblor
