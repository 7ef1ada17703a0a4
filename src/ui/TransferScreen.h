#pragma once
// The menu's dialog that moves progress between devices through the ranking server: make a
// transfer code (shown with its expiry), or enter one on the keypad, confirm that it replaces
// this device's progress, and have the code's snapshot and ranking identity restored here.
//
// The keypad's keys are buttons: taps and clicks press them, and the keyboard reaches them as it
// reaches every button (the platform's focus ring). A restore writes the snapshot and
// the identity in one settings transaction, then builds the scene again from them.
//
// Texts, sizes and colours are the scene's (src/scene/TransferScreens.cpp), in English: they
// are translated where they are drawn. expiresText's "{date}" and "{time}" are the expiry,
// limitedText's "{seconds}" the seconds to wait.
#include <string>

#include "platform/Math.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "services/TransferClient.h"

namespace tumblor {

class TransferScreen : public platform::Component {
 public:
  static constexpr size_t kCodeLength = 8;
  static constexpr int kKeypadColumns = 5;

  enum class Pane { Choice, Made, Keypad, Confirm, Waiting };

  // The panes; one shows at a time (Waiting: only the status).
  platform::Ref<platform::GameObject> choicePane, madePane, keypadPane, confirmPane;
  platform::Ref<platform::Text> status, codeText, expiryText, entryText;
  std::string alphabet;  // the characters of a code, in the keypad's order

  std::string noServerText, choiceText, makingText, notRegisteredText, offlineText, expiresText, entryHint,
      confirmText, restoringText, unknownText, usedText, expiredText, limitedText, refusedText, badSnapshotText;

  // The menu opened the dialog: it starts at its choice (or says there is no server).
  void Open();
  void MakeCode();
  void EnterCode();
  void Type(char symbol);
  void Delete();
  // OK: with a whole code, asks for the confirmation.
  void Submit();
  void Confirm();
  void Cancel();

  Pane Shown() const { return pane_; }
  const std::string& Entry() const { return entry_; }

 private:
  void Show(Pane pane, const std::string& message, platform::Translator::Values values = {});
  void ShowEntry();
  void Made(const TransferClient::Answer& answer);
  void Redeemed(const TransferClient::Answer& answer);
  // The sentence for an answer that is not a success, on `pane`.
  void ShowFailure(Pane pane, const TransferClient::Answer& answer);
  const std::string& Failure(const TransferClient::Answer& answer) const;

  Pane pane_ = Pane::Choice;
  std::string entry_;
};

}  // namespace tumblor
