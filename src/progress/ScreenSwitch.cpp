/*
 * Switches the Director's screens and swaps the play area, finding the live one by name and
 * leaving creation to the Director.
 */
#include "progress/ScreenSwitch.h"

#include "platform/Context.h"
#include "progress/Director.h"

namespace tumblor {

void ScreenSwitch::SetShown(const platform::Ref<platform::GameObject>& screen, bool shown) {
  if (screen) screen->SetActive(shown);
}

void ScreenSwitch::CloseTopPanel() {
  Director* director = Director::Instance();
  if (!director) return;
  Hide(director->closeBtn);
  Show(director->menuBtn);
}

platform::GameObject* ScreenSwitch::LivePlayArea(platform::Context& ctx) { return ctx.Find(kLivePlayArea); }

void ScreenSwitch::ReplacePlayArea(platform::Context& ctx) {
  // The old area is destroyed whether or not a Director is live; a new one is made only if there
  // is.
  ctx.Destroy(LivePlayArea(ctx));
  if (Director* director = Director::Instance()) director->InstantiatePlayArea();
}

}  // namespace tumblor
