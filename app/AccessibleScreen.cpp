/*
 * Turns the running screen into JSON for a screen reader, and a chosen element back into a tap.
 * Describe and Press both number elements by their place in KeyboardFocus::Reachable, which each
 * call asks for afresh, so an index from Describe fits Press only while the reachable elements
 * stay the same. Nothing is kept between the two calls.
 */
#include "AccessibleScreen.h"

#include <map>

#include "StateDump.h"
#include "game/GameController_Tumblor.h"
#include "game/GameStateTumblor.h"
#include "platform/GameObject.h"
#include "platform/KeyboardFocus.h"
#include "platform/Text.h"
#include "scene/AccessibleNames.h"

namespace tumblor {

namespace {

// The words an element shows: its active texts, in drawing order.
std::string Caption(platform::GameObject& object) {
  std::string caption;
  for (int i = 0; i < object.ChildCount(); ++i) {
    platform::GameObject& child = *object.Child(i);
    // Skips the child with its whole subtree.
    if (!child.ActiveInHierarchy()) continue;
    if (const auto* text = child.GetComponent<platform::Text>(); text && !text->text.empty())
      caption += (caption.empty() ? "" : " ") + text->text;
    // A child's own text comes before that of its descendants, and the parts are joined by single
    // spaces: "Play" holding "Again" gives "Play Again".
    if (std::string inner = Caption(child); !inner.empty()) caption += (caption.empty() ? "" : " ") + inner;
  }
  return caption;
}

// The name table wins over the words shown; the object's own name is the last resort, for elements
// without text.
std::string BaseName(platform::GameObject& object) {
  if (auto named = AccessibleNames::Of(object.Name())) return *named;
  if (std::string caption = Caption(object); !caption.empty()) return caption;
  return object.Name();
}

std::string Live(platform::Context& ctx) {
  std::string live;
  if (platform::GameObject* toast = ctx.Find("Toast/Bubble/Text"))
    if (const auto* text = toast->GetComponent<platform::Text>(); text && !text->text.empty()) live = text->text;
  if (GameController_Tumblor* controller = StateDump::Controller(ctx); controller && controller->gameState)
    live += (live.empty() ? "" : ". ") + std::string("Score ") + std::to_string(controller->gameState->Score());
  return live;
}

}  // namespace

nlohmann::json AccessibleScreen::Describe(platform::Context& ctx) {
  nlohmann::json elements = nlohmann::json::array();
  std::map<std::string, int> counts, seen;
  const auto reachable = platform::KeyboardFocus::Reachable(ctx);
  std::vector<std::string> names;
  // All names are counted before any is written, so that the first of several already gets its
  // number: two "Cell" become "Cell 1" and "Cell 2", while a single one stays "Cell".
  for (platform::GameObject* object : reachable) ++counts[names.emplace_back(BaseName(*object))];
  for (size_t i = 0; i < reachable.size(); ++i) {
    // Names that repeat (the columns, the cells) are told apart by their number.
    std::string name = names[i];
    if (counts[name] > 1) name += " " + std::to_string(++seen[name]);
    const platform::RectF rect = platform::KeyboardFocus::DrawnRect(*reachable[i]);
    elements.push_back({{"name", name}, {"role", "button"}, {"rect", {rect.x, rect.y, rect.width, rect.height}}});
  }
  nlohmann::json texts = nlohmann::json::array();
  for (platform::GameObject* object : ctx.ActiveObjects())
    if (const auto* text = object->GetComponent<platform::Text>(); text && text->IsActiveAndEnabled() && !text->text.empty())
      texts.push_back(text->text);
  return {{"elements", elements}, {"texts", texts}, {"live", Live(ctx)}};
}

bool AccessibleScreen::Press(platform::Context& ctx, int index) {
  const auto reachable = platform::KeyboardFocus::Reachable(ctx);
  // The negative test has to come first, since the cast would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= reachable.size()) return false;
  platform::Context* run = &ctx;
  // The job runs later, when the object may be gone, so it holds a Ref that it tests before the
  // tap.
  ctx.MainThread().Post([run, target = platform::Ref<platform::GameObject>(reachable[static_cast<size_t>(index)])] {
    if (target) platform::KeyboardFocus::Tap(*run, *target);
  });
  return true;
}

}  // namespace tumblor
