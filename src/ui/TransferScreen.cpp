/*
 * Runs the transfer dialog as a set of panes, with Show as the one place that changes pane and
 * status. Making a code goes from the choice through waiting to the made code; entering one goes
 * from the keypad through confirmation and waiting to a restore and a scene reload. Server answers
 * arrive in callbacks, and a failed one returns to the pane the request began from or, for a code,
 * to the keypad. The typed entry is kept until EnterCode clears it, so it survives a cancel or a
 * failure.
 */
#include "ui/TransferScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Context.h"
#include "platform/SaveTogether.h"
#include "progress/ProgressSnapshot.h"
#include "services/PlayGamesPlatform.h"
#include "themes/ThemeController.h"

namespace tumblor {

namespace {

using Outcome = TransferClient::Outcome;

// "2027-01-05T19:40:00Z" as the language shows that day, and "19:40".
platform::Translator::Values Expiry(const std::string& stamp) {
  // The time ends at character 16, so a shorter stamp, or one without the 'T', is shown whole as
  // the date with no time.
  if (stamp.size() < 16 || stamp[10] != 'T') return {{"date", stamp}, {"time", ""}};
  return {{"date", platform::Translator::Date(stamp.substr(0, 10))}, {"time", stamp.substr(11, 5)}};
}

// The code in two groups of four, blanks for what is still to type.
std::string Grouped(const std::string& code) {
  std::string shown = code;
  // Pads or cuts to eight characters, so "AB" becomes "AB__ ____" and the substr calls stay in
  // range.
  shown.resize(TransferScreen::kCodeLength, '_');
  return shown.substr(0, 4) + " " + shown.substr(4);
}

}  // namespace

void TransferScreen::Open() {
  if (!PlayGamesPlatform::Server(Ctx())) {
    Show(Pane::Waiting, noServerText);
    return;
  }
  Show(Pane::Choice, choiceText);
}

void TransferScreen::Show(Pane pane, const std::string& message, platform::Translator::Values values) {
  pane_ = pane;
  const std::pair<platform::Ref<platform::GameObject>*, Pane> panes[] = {
      {&choicePane, Pane::Choice}, {&madePane, Pane::Made}, {&keypadPane, Pane::Keypad}, {&confirmPane, Pane::Confirm}};
  // Waiting matches no entry, so it hides all four panes. Unset panes are skipped.
  for (const auto& [object, shownIn] : panes)
    if (*object) (*object)->SetActive(shownIn == pane);
  if (status) {
    status->text = message;
    status->values = std::move(values);
  }
  if (pane == Pane::Keypad) ShowEntry();
}

void TransferScreen::MakeCode() {
  PlayGamesServerClient* server = PlayGamesPlatform::Server(Ctx());
  if (!server) return;
  // Shown before the request starts, so that even an immediate answer has the last word on the
  // pane.
  Show(Pane::Waiting, makingText);
  // The answer may come after this screen is gone; the reference is then empty and the answer is
  // dropped.
  platform::Ref<TransferScreen> self(*this);
  TransferClient::Make(*server, ProgressSnapshot::Take(Ctx()), [self](const TransferClient::Answer& answer) {
    if (self) self->Made(answer);
  });
}

void TransferScreen::Made(const TransferClient::Answer& answer) {
  if (answer.outcome != Outcome::Done) {
    ShowFailure(Pane::Choice, answer);
    return;
  }
  if (codeText) codeText->text = Grouped(answer.code);
  if (expiryText) {
    expiryText->text = expiresText;
    expiryText->values = Expiry(answer.expiresAt);
  }
  Show(Pane::Made, "");
  Ctx().GetLog().Info("Transfer code made, valid until " + answer.expiresAt);
}

void TransferScreen::EnterCode() {
  entry_.clear();
  Show(Pane::Keypad, entryHint);
}

// A symbol outside the alphabet, or one past the eighth, is ignored.
void TransferScreen::Type(char symbol) {
  if (entry_.size() < kCodeLength && alphabet.find(symbol) != std::string::npos) entry_ += symbol;
  ShowEntry();
}

void TransferScreen::Delete() {
  if (!entry_.empty()) entry_.pop_back();
  ShowEntry();
}

void TransferScreen::Submit() {
  if (entry_.size() == kCodeLength) Show(Pane::Confirm, confirmText);
}

// Keeps the entry, so the player can correct it instead of typing it again.
void TransferScreen::Cancel() { Show(Pane::Keypad, entryHint); }

void TransferScreen::Confirm() {
  PlayGamesServerClient* server = PlayGamesPlatform::Server(Ctx());
  // Checked again here, as Confirm is public and can be called without Submit.
  if (!server || entry_.size() != kCodeLength) return;
  Show(Pane::Waiting, restoringText);
  platform::Ref<TransferScreen> self(*this);
  TransferClient::Redeem(*server, entry_, [self](const TransferClient::Answer& answer) {
    if (self) self->Redeemed(answer);
  });
}

void TransferScreen::Redeemed(const TransferClient::Answer& answer) {
  if (answer.outcome != Outcome::Done) {
    ShowFailure(Pane::Keypad, answer);
    return;
  }
  // Held separately, so that nothing after the scene load needs a member of this component.
  platform::Context& run = Ctx();
  PlayGamesServerClient* server = PlayGamesPlatform::Server(run);
  {
    // The snapshot and the identity reach the disk together, or neither does.
    platform::SaveTogether together(run.Prefs());
    // The snapshot goes first: if it cannot be restored, the return leaves this device's identity
    // unchanged.
    if (!server || !ProgressSnapshot::Restore(run, answer.snapshot)) {
      run.GetLog().Error("Transfer code's progress unreadable : nothing restored");
      Show(Pane::Choice, badSnapshotText);
      return;
    }
    server->TakeIdentity(answer.playerId, answer.token);
  }
  run.GetLog().Info("Progress restored from a transfer code");
  // Every screen and counter is built again from the restored settings, and the theme shown is
  // the record's once the old scene's chooser has put back the one it last showed.
  run.LoadScene(run.SceneName());
  run.MainThread().Post([&run] { ThemeController::Of(run).ShowStoredTheme(); });
}

void TransferScreen::ShowFailure(Pane pane, const TransferClient::Answer& answer) {
  // A wait of 0 or less reads as 1 second. The value goes with every failure, though only a text
  // containing "{seconds}" uses it.
  Show(pane, Failure(answer), {{"seconds", std::to_string(std::max(1, answer.retryAfter))}});
}

// Returns a reference to one of this screen's own texts, so it must not outlive the screen. An
// outcome without its own sentence gets refusedText.
const std::string& TransferScreen::Failure(const TransferClient::Answer& answer) const {
  switch (answer.outcome) {
    case Outcome::NotRegistered: return notRegisteredText;
    case Outcome::Offline: return offlineText;
    case Outcome::Unknown: return unknownText;
    case Outcome::Used: return usedText;
    case Outcome::Expired: return expiredText;
    case Outcome::Limited: return limitedText;
    case Outcome::Refused:
    case Outcome::Done: break;
  }
  return refusedText;
}

void TransferScreen::ShowEntry() {
  if (entryText) entryText->text = Grouped(entry_);
}

}  // namespace tumblor
