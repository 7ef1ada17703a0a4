// The transfer dialog the menu opens: its panes, the keypad of the code's alphabet, and its
// texts. What it does is TransferScreen's (src/ui).
#include "platform/Translator.h"
#include "scene/Palette.h"
#include "scene/ScreenFactory.h"
#include "ui/TransferScreen.h"

namespace tumblor {

namespace {

constexpr platform::Vec2 kCardSize{960, 1500};
constexpr float kMiddle = kCardSize.x / 2;
// The alphabet without look-alikes (no 0/O, no 1/I), as the server makes codes of it.
constexpr const char* kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
// The keypad: five keys a row, the first row's centre at kFirstKeyY.
constexpr platform::Vec2 kKeySize{165, 132};
constexpr float kKeyStepX = 180, kKeyStepY = 145, kFirstKeyY = 1000;

platform::Vec2 KeyCentre(int slot) {
  const int column = slot % TransferScreen::kKeypadColumns, row = slot / TransferScreen::kKeypadColumns;
  return {kMiddle + (static_cast<float>(column) - 2) * kKeyStepX, kFirstKeyY - static_cast<float>(row) * kKeyStepY};
}

void Texts(TransferScreen& screen) {
  screen.noServerText = N_("No ranking server is set:\nprogress cannot move between devices");
  screen.choiceText = N_("Move your progress to another device:\nmake a code here, enter it there");
  screen.makingText = N_("Making a code\u2026");
  screen.notRegisteredText = N_("Not connected to the server yet:\ntry again in a moment");
  screen.offlineText = N_("The server cannot be reached:\ntry again later");
  // TRANSLATORS: a transfer code's last moment; {date} is a day as the ranking shows it, {time}
  // the hour and minute as 19:40.
  screen.expiresText = N_("Valid once, until {date} {time} UTC");
  screen.entryHint = N_("Enter the code made on the other device");
  screen.confirmText = N_("This replaces this device's progress\n(coins, tools, themes, modes, best)\nwith the code's. Go on?");
  screen.restoringText = N_("Restoring\u2026");
  screen.unknownText = N_("No such code: check it and try again");
  screen.usedText = N_("This code has been used already");
  screen.expiredText = N_("This code has expired: make a new one");
  // TRANSLATORS: {seconds} is a number of seconds.
  screen.limitedText = N_("Too many tries: wait {seconds} s");
  screen.refusedText = N_("The server refused the code");
  screen.badSnapshotText = N_("That code's progress cannot be read");
}

}  // namespace

platform::GameObject& ScreenFactory::Transfer(platform::GameObject& root) {
  auto& screen = Dialog(root, "TransferScreen", N_("MOVE PROGRESS"), kCardSize);
  auto& transfer = screen.AddComponent<TransferScreen>();
  Texts(transfer);
  auto& card = Card(screen);
  transfer.status = &ui_.Label(card, "Status", "", {kMiddle, 1250}, {kCardSize.x - 60, 170}, 38, Palette::kMuted);

  auto& choice = ui_.Stretch(card, "Choice");
  ui_.Button(choice, "MakeCode", N_("MAKE A CODE"), {kMiddle, 900}, {760, 160}, Call(transfer, &TransferScreen::MakeCode));
  SecondaryButton(choice, "EnterCode", N_("ENTER A CODE"), {kMiddle, 700}, {760, 160},
                  Call(transfer, &TransferScreen::EnterCode));
  transfer.choicePane = &choice;

  auto& made = ui_.Stretch(card, "Made");
  transfer.codeText = &ui_.Label(made, "Code", "", {kMiddle, 950}, {kCardSize.x - 60, 200}, 120, Palette::kDialogText);
  transfer.expiryText = &ui_.Label(made, "Expiry", "", {kMiddle, 790}, {kCardSize.x - 60, 80}, 38, Palette::kMuted);
  // TRANSLATORS: TRANSFER is the menu's tile of that name, as it is translated there.
  ui_.Label(made, "Note", N_("Enter it on the other device,\nfrom its menu's TRANSFER"), {kMiddle, 620}, {kCardSize.x - 60, 140},
            38, Palette::kDialogText);
  transfer.madePane = &made;

  auto& keypad = ui_.Stretch(card, "Keypad");
  transfer.entryText = &ui_.Label(keypad, "Entry", "", {kMiddle, 1135}, {kCardSize.x - 60, 130}, 96, Palette::kDialogText);
  transfer.alphabet = kAlphabet;
  int slot = 0;
  for (const char* symbol = kAlphabet; *symbol; ++symbol, ++slot) {
    const char typed = *symbol;
    platform::Ref<TransferScreen> target(transfer);
    SecondaryButton(keypad, std::string("Key") + typed, std::string(1, typed), KeyCentre(slot), kKeySize,
                    [target, typed] {
                      if (target) target->Type(typed);
                    });
  }
  SecondaryButton(keypad, "DeleteKey", "\u232B", KeyCentre(slot++), kKeySize,
                  Call(transfer, &TransferScreen::Delete));
  // OK takes the last two places of the row.
  const platform::Vec2 okCentre{(KeyCentre(slot).x + KeyCentre(slot + 1).x) / 2, KeyCentre(slot).y};
  SecondaryButton(keypad, "SubmitCode", N_("OK"), okCentre, {kKeySize.x + kKeyStepX, kKeySize.y},
                  Call(transfer, &TransferScreen::Submit));
  transfer.keypadPane = &keypad;

  auto& confirm = ui_.Stretch(card, "Confirm");
  ui_.Button(confirm, "ConfirmRestore", N_("RESTORE"), {kMiddle, 820}, {760, 160}, Call(transfer, &TransferScreen::Confirm));
  SecondaryButton(confirm, "CancelRestore", N_("CANCEL"), {kMiddle, 620}, {760, 160}, Call(transfer, &TransferScreen::Cancel));
  transfer.confirmPane = &confirm;
  return screen;
}

}  // namespace tumblor
