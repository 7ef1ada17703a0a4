#pragma once
// The path-move mode's rules card in the selector: it opens by itself the first time a page of
// that mode is shown, and again from the "?" button, which only that mode's pages show. That
// it was seen is kept ("PathMoveRulesSeen"); its one close is its own button.
#include "game/GameSelector.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tumblor {

class ModeRules : public platform::Component {
 public:
  platform::Ref<GameSelector> selector;
  platform::Ref<platform::GameObject> card;
  platform::Ref<platform::GameObject> helpButton;

  // The selector has shown its first page before this starts: that page is looked at here.
  void Start() override;
  void Open();
  void Close();

 private:
  void OnPageShown();
  bool PathMoveShown() const;
};

}  // namespace tumblor
