#pragma once
// The player's progress record: coins, unlocked items, partial payments, the game mode played
// last and the chosen theme, plus the saved state of each game mode by game id.
//
// One record per run, loaded lazily by Current() from the settings key "UserProgress". Every
// setter changes the field, writes the whole record to disk, then raises ProgressUpdate, so
// subscribers see the new value and the stored text already holds it. Game states are stored
// apart, each under its game id, and only when SaveGameState asks.
//
// Stored text that cannot be read never stops the game, and costs no more than it must: a
// member of the wrong type or out of range, or a text that is not UTF-8, reads as its default
// with one warning naming the key and the member, and the rest of the record is kept. Only a
// text that is not a JSON object at all starts the record new or reads as no game state, with
// one error line. Either way the original text is first kept under "<key>.broken-<time>",
// once.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/CallbackList.h"
#include "progress/GameState.h"
#include "progress/PurchaseProgress.h"

namespace platform {
class Context;
class LocalClock;
class Log;
class Settings;
}  // namespace platform

namespace tumblor {

class UserProgress {
 public:
  UserProgress(const UserProgress&) = delete;
  UserProgress& operator=(const UserProgress&) = delete;

  // The record of a run, read from its settings on first use: a component asks for
  // Of(Ctx()). Current() is that of the run in progress, for the entry points with no run at
  // hand (see Context::Current).
  static UserProgress& Of(platform::Context& run);
  static UserProgress& Current();

  // Raised after every change made through the setters and item operations. Starts with one
  // subscriber that does nothing.
  platform::CallbackList<> ProgressUpdate;

  std::int32_t Coins() const { return coins_; }
  // Takes any value, negative included: callers decide what a balance may be.
  void SetCoins(std::int32_t value);
  // Changes the balance for the next Save, and tells nobody yet: a turn stores its coins the
  // moment it is made and shows them when its merge does (AnnounceProgress).
  void KeepCoins(std::int32_t value);
  void AnnounceProgress() { ProgressUpdate.Invoke(); }
  const std::string& CurrentGameId() const { return currentGameId_; }
  void SetCurrentGameId(const std::string& id);
  const std::string& CurrentThemeId() const { return currentThemeId_; }
  void SetCurrentThemeId(const std::string& id);

  bool IsItemPurchased(std::string_view item) const;
  // Appends even when already unlocked: the list keeps every unlock.
  void OnItemPurchased(const std::string& item);
  std::int32_t GetItemPurchaseProgress(std::string_view item) const;
  // Replaces any earlier entry of the item with one at the end of the list.
  void SetItemPurchaseProgress(const std::string& item, std::int32_t value);

  // The state kept under `id` if it is a T; otherwise one built as a T from the text stored
  // under `id`, which replaces whatever the map held. None for an empty id, nothing stored,
  // or unreadable stored text.
  template <class T>
  std::shared_ptr<T> GetGameState(const std::string& id);
  // GetGameState, or else a new T kept under `id` (a mode's first game, or one it cannot read).
  template <class T>
  std::shared_ptr<T> GameStateOrNew(const std::string& id);
  // Keeps `state` under `id` for the rest of the run; writes nothing. A null state is ignored.
  void SetGameState(const std::string& id, std::shared_ptr<GameState> state);
  // Writes the state kept under `id` to disk under that key; nothing if none is kept.
  void SaveGameState(const std::string& id);
  // The same for the next Save, so that it goes to disk with the rest of a turn.
  void KeepGameState(const std::string& id);
  // Ends the game in progress under `id`: its board is emptied and written at once, so that
  // a restart survives a crash too. Nothing for an id without a state.
  void ClearBoard(const std::string& id);

  // Writes the record to disk under "UserProgress". False when the settings could not be
  // flushed (they log why).
  bool Save();
  // Reads the record again from the settings, and the game states when next asked for (the
  // ones held are dropped, unsaved): for progress the settings were given from elsewhere
  // (ProgressSnapshot::Restore). Tells the subscribers.
  void Reread();

 private:
  struct Instance {
    explicit Instance(platform::Context& run);
    std::unique_ptr<UserProgress> current;
  };

  explicit UserProgress(platform::Context& run);
  static std::unique_ptr<UserProgress> Load(platform::Context& run);

  // The record under "UserProgress", as Load and Reread read it.
  void ReadStored();
  void ClearFields();
  std::string ToText() const;
  // The members that could not be read, as JsonObjectReader names them.
  std::vector<std::string> FromText(const std::string& text);
  // A stored balance below zero reads as 0, with a warning.
  void RepairBalance();
  // Saves and, once the record is on disk, tells the subscribers.
  void Commit();
  // False, with one error line, when the text under `id` is unreadable.
  bool ReadStoredState(const std::string& id, GameState& state);
  // Copies the unreadable text under `key` to a backup key of its own and logs it; the key
  // then holds `rewritten`, or nothing, so that the next start finds it clean.
  void KeepUnreadable(const std::string& key, const std::string& outcome, const std::string& reason,
                      const std::optional<std::string>& rewritten);
  // For a text read in part: one warning a bad member, and the text kept aside.
  void KeepPartlyRead(const std::string& key, const std::vector<std::string>& faults,
                      const std::optional<std::string>& rewritten);
  // Copies the stored value of `key` to a backup key of its own, puts `rewritten` (or nothing)
  // under `key`, and saves both at once; returns the backup key.
  std::string KeepAside(const std::string& key, const std::optional<std::string>& rewritten);
  void Keep(const std::string& key, int value);
  void Keep(const std::string& key, const std::string& value);
  bool HasStored(const std::string& id) const;

  platform::Settings& settings_;
  platform::Log& log_;
  const platform::LocalClock& clock_;  // stamps the backups of unreadable text
  std::map<std::string, std::shared_ptr<GameState>, std::less<>> gameStates_;
  // The stored value each unreadable id held when it was kept aside: asked again (a score
  // counter asks as a GameState, the mode as its own type), it is not kept aside twice.
  std::map<std::string, std::variant<int, std::string>> keptAside_;
  std::int32_t coins_ = 0;
  std::vector<std::string> purchasedItems_;
  std::vector<PurchaseProgress> purchaseInProgress_;
  std::string currentGameId_;
  std::string currentThemeId_;
};

template <class T>
std::shared_ptr<T> UserProgress::GetGameState(const std::string& id) {
  static_assert(std::is_base_of_v<GameState, T>, "game states derive from GameState");
  if (id.empty()) return nullptr;
  auto kept = gameStates_.find(id);
  if (kept != gameStates_.end())
    if (auto typed = std::dynamic_pointer_cast<T>(kept->second)) return typed;
  if (!HasStored(id)) return nullptr;
  if (kept != gameStates_.end()) gameStates_.erase(kept);
  auto state = std::make_shared<T>();
  if (!ReadStoredState(id, *state)) return nullptr;
  gameStates_.emplace(id, state);
  return state;
}

template <class T>
std::shared_ptr<T> UserProgress::GameStateOrNew(const std::string& id) {
  if (auto state = GetGameState<T>(id)) return state;
  auto state = std::make_shared<T>();
  SetGameState(id, state);
  return state;
}

}  // namespace tumblor
