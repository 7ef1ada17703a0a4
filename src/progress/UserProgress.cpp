/*
 * Holds the player's record in memory and carries it to and from JSON text in the settings. Load
 * builds the record and ReadStored fills it through FromText; the setters change a field and end
 * in Commit, which writes what ToText gives, flushes the settings and then calls the subscribers.
 * KeepCoins and KeepGameState only place their text in the settings, where a later flush picks it
 * up. Text that fails to read passes through KeepAside, which copies it before the key is
 * overwritten or deleted.
 */
#include "progress/UserProgress.h"

#include <algorithm>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "progress/JsonObjectReader.h"
#include "progress/StoredKeys.h"

namespace tumblor {

namespace {
constexpr const char* kStoreKey = StoredKeys::UserProgress.name;
}

UserProgress::UserProgress(platform::Context& run) : settings_(run.Prefs()), log_(run.GetLog()), clock_(run.Clock()) {
  ProgressUpdate.Add([] {});
}

UserProgress::Instance::Instance(platform::Context& run) : current(Load(run)) {}

UserProgress& UserProgress::Of(platform::Context& run) { return *run.Global<Instance>().current; }
UserProgress& UserProgress::Current() { return Of(platform::Context::Current()); }

std::unique_ptr<UserProgress> UserProgress::Load(platform::Context& run) {
  run.GetLog().Info(std::string(kStoreKey) + " : " + run.Prefs().GetString(kStoreKey, "{}"));
  std::unique_ptr<UserProgress> record(new UserProgress(run));
  record->ReadStored();
  return record;
}

void UserProgress::ReadStored() {
  const std::string text = settings_.GetString(kStoreKey, "{}");
  try {
    // HasKey comes first because at() throws on a missing key; a missing record reads as the text
    // {} instead.
    if (settings_.HasKey(kStoreKey) && !std::holds_alternative<std::string>(settings_.All().at(kStoreKey)))
      throw JsonObjectReader::Error("stored as a number, not a text");
    const std::vector<std::string> faults = FromText(text);
    // ToText() runs after FromText, so the rewritten text holds the members that were read and
    // defaults for the others.
    KeepPartlyRead(kStoreKey, faults, ToText());
  } catch (const JsonObjectReader::Error& error) {
    // A half-read record could mix stored and default values; start clean instead.
    ClearFields();
    KeepUnreadable(kStoreKey, "starting a new record", error.what(), ToText());
  }
  RepairBalance();
}

// Leaves gameStates_ and keptAside_ alone. FromText appends to purchaseInProgress_, so a second
// read without this reset would add the stored partial payments to the old ones.
void UserProgress::ClearFields() {
  coins_ = 0;
  purchasedItems_.clear();
  purchaseInProgress_.clear();
  currentGameId_.clear();
  currentThemeId_.clear();
}

// With keptAside_ emptied, a text that is still unreadable is kept aside and reported afresh. A
// caller still holding a state from before has an object the map no longer knows, so SaveGameState
// will not write it.
void UserProgress::Reread() {
  ClearFields();
  gameStates_.clear();
  keptAside_.clear();
  ReadStored();
  ProgressUpdate.Invoke();
}

// Two overloads, so that the visit in KeepAside stores a number as a number and a text as a text.
void UserProgress::Keep(const std::string& key, int value) { settings_.SetInt(key, value); }
void UserProgress::Keep(const std::string& key, const std::string& value) { settings_.SetString(key, value); }

std::string UserProgress::KeepAside(const std::string& key, const std::optional<std::string>& rewritten) {
  // The text may still be mended by hand, or by a later build; whatever the game writes next
  // under `key` must not be the end of it.
  std::string stamp = clock_.Now().Format("yyyyMMdd-HHmmss");
  std::string backup = key + ".broken-" + stamp;
  // Stamps count whole seconds: a second backup of the key within one second ends in -2, a third
  // in -3, and none overwrites another.
  for (int n = 2; settings_.HasKey(backup); ++n) backup = key + ".broken-" + stamp + "-" + std::to_string(n);
  std::visit([this, &backup](const auto& value) { Keep(backup, value); }, settings_.All().at(key));
  if (rewritten)
    settings_.SetString(key, *rewritten);
  else
    settings_.DeleteKey(key);
  settings_.Save();
  return backup;
}

void UserProgress::KeepUnreadable(const std::string& key, const std::string& outcome, const std::string& reason,
                                  const std::optional<std::string>& rewritten) {
  const std::string backup = KeepAside(key, rewritten);
  log_.Error(key + " : unreadable (" + reason + "), kept as " + backup + ", " + outcome);
}

void UserProgress::KeepPartlyRead(const std::string& key, const std::vector<std::string>& faults,
                                  const std::optional<std::string>& rewritten) {
  // Without this a cleanly read text would be copied to a backup on every load.
  if (faults.empty()) return;
  const std::string backup = KeepAside(key, rewritten);
  for (const std::string& fault : faults)
    log_.Warning(key + " : " + fault + ", read as its default; the text is kept as " + backup);
}

void UserProgress::RepairBalance() {
  // No build of the game stores a debt; a negative balance was damaged, and reads as none.
  if (coins_ >= 0) return;
  log_.Warning(std::string(kStoreKey) + " : coins " + std::to_string(coins_) + " is out of range, read as 0");
  coins_ = 0;
}

void UserProgress::SetCoins(std::int32_t value) {
  coins_ = value;
  Commit();
}

void UserProgress::KeepCoins(std::int32_t value) {
  coins_ = value;
  settings_.SetString(kStoreKey, ToText());
}

void UserProgress::SetCurrentGameId(const std::string& id) {
  currentGameId_ = id;
  Commit();
}

void UserProgress::SetCurrentThemeId(const std::string& id) {
  currentThemeId_ = id;
  Commit();
}

bool UserProgress::IsItemPurchased(std::string_view item) const {
  return std::find(purchasedItems_.begin(), purchasedItems_.end(), item) != purchasedItems_.end();
}

void UserProgress::OnItemPurchased(const std::string& item) {
  purchasedItems_.push_back(item);
  Commit();
}

std::int32_t UserProgress::GetItemPurchaseProgress(std::string_view item) const {
  auto found = std::find_if(purchaseInProgress_.begin(), purchaseInProgress_.end(),
                            [item](const PurchaseProgress& entry) { return entry.item == item; });
  return found == purchaseInProgress_.end() ? 0 : found->value;
}

// Drops every entry of the item, so duplicates from a stored text shrink to one. With a at 5 and b
// at 3, setting a to 7 leaves b at 3, then a at 7.
void UserProgress::SetItemPurchaseProgress(const std::string& item, std::int32_t value) {
  std::erase_if(purchaseInProgress_, [&item](const PurchaseProgress& entry) { return entry.item == item; });
  purchaseInProgress_.emplace_back(item, value);
  Commit();
}

void UserProgress::SetGameState(const std::string& id, std::shared_ptr<GameState> state) {
  if (state) gameStates_[id] = std::move(state);
}

void UserProgress::SaveGameState(const std::string& id) {
  if (!gameStates_.count(id)) return;
  KeepGameState(id);
  settings_.Save();
}

// Uses find, since operator[] would insert a null state for an unknown id.
void UserProgress::KeepGameState(const std::string& id) {
  auto kept = gameStates_.find(id);
  if (kept != gameStates_.end()) settings_.SetString(id, kept->second->ToText());
}

void UserProgress::ClearBoard(const std::string& id) {
  if (auto state = GetGameState<GameState>(id)) {
    state->SetField({});
    SaveGameState(id);
  }
}

bool UserProgress::Save() {
  settings_.SetString(kStoreKey, ToText());
  return settings_.Save();
}

std::string UserProgress::ToText() const {
  nlohmann::ordered_json out;
  out["coins"] = coins_;
  out["purchasedItems"] = purchasedItems_;
  // Set to an array at once, so an empty list is written as [] and not null. Finish with the
  // reference before adding the next member: ordered_json keeps its members in a vector, whose
  // growth can move them.
  auto& progress = out["purchaseInProgress"] = nlohmann::ordered_json::array();
  for (auto& entry : purchaseInProgress_)
    progress.push_back(nlohmann::ordered_json{{"item", entry.item}, {"value", entry.value}});
  out["currentGameId"] = currentGameId_;
  out["currentThemeId"] = currentThemeId_;
  // Ids come from authored data; a stray byte that is not UTF-8 must not stop the save.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<std::string> UserProgress::FromText(const std::string& text) {
  return JsonObjectReader::Parse(text, [this](const JsonObjectReader& in) {
    in.Read("coins", coins_);
    in.Read("purchasedItems", purchasedItems_);
    in.ReadObjects("purchaseInProgress", [this](const JsonObjectReader& entry) {
      std::string item;
      std::int32_t value = 0;
      entry.Read("item", item);
      entry.Read("value", value);
      purchaseInProgress_.emplace_back(std::move(item), value);
    });
    in.Read("currentGameId", currentGameId_);
    in.Read("currentThemeId", currentThemeId_);
  });
}

// When the flush fails, the field keeps its new value and the subscribers are not called.
void UserProgress::Commit() {
  if (Save()) ProgressUpdate.Invoke();
}

bool UserProgress::ReadStoredState(const std::string& id, GameState& state) {
  // A copy, taken before KeepAside changes the key. at() throws on a missing id, so the caller
  // checks HasStored first, as GetGameState does.
  const auto stored = settings_.All().at(id);
  // Asked again (a score counter asks as a GameState, the mode as its own type), the same
  // text is read again but not kept aside or reported twice.
  auto kept = keptAside_.find(id);
  // Compares the value too, so a different unreadable text under the same id gets its own backup.
  const bool told = kept != keptAside_.end() && kept->second == stored;
  try {
    std::vector<std::string> faults = state.FromText(settings_.GetString(id));
    if (!faults.empty() && !told) {
      keptAside_[id] = stored;
      // The text stays until the mode's next save of the state: this reader may know fewer
      // members than the mode (a score counter reads the base state), and would lose them.
      KeepPartlyRead(id, faults, std::get<std::string>(stored));
    }
    return true;
  } catch (const JsonObjectReader::Error& error) {
    if (!told) {
      keptAside_[id] = stored;
      KeepUnreadable(id, "no saved game", error.what(), std::nullopt);
    }
    return false;
  }
}

// Lets the GetGameState template ask from the header, where Settings is only forward-declared.
bool UserProgress::HasStored(const std::string& id) const { return settings_.HasKey(id); }

}  // namespace tumblor
