/*
 * Turns a frame's key presses into moves of one remembered focus, or into taps sent through the
 * pointer dispatch. Process is the entry: Step and Arrow set the focus, Activate and Escape press
 * through Tap. Reachable gathers its candidates afresh at each call, so an element that was closed
 * or covered drops out by itself. The focus and the ring's flag are the shared state, and Focused
 * checks both before Activate or AppendRing uses them.
 */
#include "platform/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Button.h"
#include "platform/Context.h"
#include "platform/DrawList.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"

namespace platform {

namespace {

// Centres closer than this in height read as one row.
constexpr float kRowTolerance = 40;
// How far the ring stands off the element, and its two bands: a dark one outside a light
// one, so that it shows on every theme.
constexpr float kRingGap = 10;
constexpr float kRingBand = 8;
constexpr Color kRingOuter{0.05f, 0.05f, 0.08f, 0.9f};
constexpr Color kRingInner{1.0f, 0.84f, 0.1f, 1.0f};

bool TakesClicks(const GameObject& object) {
  for (auto& component : object.Components())
    if (component->IsActiveAndEnabled() && (component->HandledPointerEvents() & kPointerClick)) return true;
  return false;
}

}  // namespace

// Its corners' bounding box.
RectF KeyboardFocus::DrawnRect(const GameObject& object) {
  const RectF local = object.Rect().LocalRect();
  const Affine toWorld = object.Rect().VisualToWorld();
  // The extremes start reversed, so the first corner replaces them all. A rotation or flip can put
  // any corner outermost.
  float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
  for (Vec2 corner : {local.Min(), Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
                      Vec2{local.x + local.width, local.y + local.height}}) {
    Vec2 p = toWorld.Apply(corner);
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  return {left, bottom, right - left, top - bottom};
}

namespace {

Vec2 Centre(const GameObject& object) {
  RectF rect = KeyboardFocus::DrawnRect(object);
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

bool IsReachable(Context& ctx, GameObject& object) {
  if (!object.IsAlive() || !object.ActiveInHierarchy() || !TakesClicks(object)) return false;
  if (const Button* button = object.GetComponent<Button>(); button && !button->interactable) return false;
  // Asks the event system who would handle a click at the centre. If that is another object, such
  // as a panel drawn on top, this one does not count.
  return EventSystem::HandlerFor(EventSystem::ObjectAt(ctx, Centre(object)), kPointerClick) == &object;
}

// Heights grow upward. Centres (100, 530) and (60, 500) are 30 apart, one row, so the one at x 60
// comes first; at heights 530 and 480 the higher comes first whatever its x.
bool ReadsBefore(Vec2 a, Vec2 b) {
  if (std::abs(a.y - b.y) > kRowTolerance) return a.y > b.y;
  return a.x < b.x;
}

const Button* ButtonOf(const GameObject* object) { return object ? object->GetComponent<Button>() : nullptr; }

void AppendBand(DrawList& list, RectF rect, Color color) {
  DrawCommand command;
  command.rect = rect;
  command.color = color;
  command.sprite.shape = SpriteShape::Rect;
  list.commands.push_back(command);
}

// Four bands around `inside`, `width` wide.
void AppendFrame(DrawList& list, RectF inside, float width, Color color) {
  // The top and bottom bands take the corners and the side bands only the inner height, so no two
  // overlap, which would show in a translucent colour. Around 100 x 50 with width 8, they are 116
  // x 8 and 8 x 50.
  const float left = inside.x - width, bottom = inside.y - width;
  const float fullWidth = inside.width + 2 * width;
  AppendBand(list, {left, bottom, fullWidth, width}, color);
  AppendBand(list, {left, inside.y + inside.height, fullWidth, width}, color);
  AppendBand(list, {left, inside.y, width, inside.height}, color);
  AppendBand(list, {inside.x + inside.width, inside.y, width, inside.height}, color);
}

RectF Grown(RectF rect, float by) { return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by}; }

}  // namespace

std::vector<GameObject*> KeyboardFocus::Reachable(Context& ctx) {
  std::vector<std::pair<Vec2, GameObject*>> found;
  for (GameObject* object : ctx.ActiveObjects())
    if (IsReachable(ctx, *object)) found.emplace_back(Centre(*object), object);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return ReadsBefore(a.first, b.first); });
  std::vector<GameObject*> objects;
  for (auto& [centre, object] : found) objects.push_back(object);
  return objects;
}

GameObject* KeyboardFocus::Focused(Context& ctx) const {
  GameObject* object = focused_.Get();
  return ringShown_ && object && IsReachable(ctx, *object) ? object : nullptr;
}

void KeyboardFocus::Process(Context& ctx, bool pointerMoved) {
  // Hides the ring but keeps the focus, so a later Tab can show it where it was.
  if (pointerMoved) ringShown_ = false;
  Input& input = ctx.GetInput();
  if (input.GetKeyDown(Key::Quit)) return Quit(ctx);
  if (input.GetKeyDown(Key::FullScreen)) {
    fullScreen_ = !fullScreen_;
    if (onFullScreen) onFullScreen(fullScreen_);
  }
  // Moves come before presses, so Tab and Enter in one frame press the element just reached.
  if (input.GetKeyDown(Key::Tab)) Step(ctx, +1);
  if (input.GetKeyDown(Key::BackTab)) Step(ctx, -1);
  if (!BoardTakesKeys()) {
    if (input.GetKeyDown(Key::Up)) Arrow(ctx, {0, 1});
    if (input.GetKeyDown(Key::Down)) Arrow(ctx, {0, -1});
    if (input.GetKeyDown(Key::Left)) Arrow(ctx, {-1, 0});
    if (input.GetKeyDown(Key::Right)) Arrow(ctx, {1, 0});
  }
  // What a press opens or closes must not take the same key again in this frame's updates
  // (the board behind a closed screen would drop on the Space that closed it).
  if ((input.GetKeyDown(Key::Enter) || (input.GetKeyDown(Key::Space) && !BoardTakesKeys())) && Activate(ctx)) {
    input.Consume(Key::Enter);
    input.Consume(Key::Space);
  }
  // Escape is consumed only if it pressed something; otherwise the frame's updates still see it.
  if (input.GetKeyDown(Key::Escape) && Escape(ctx)) input.Consume(Key::Escape);
}

void KeyboardFocus::Step(Context& ctx, int direction) {
  std::vector<GameObject*> reachable = Reachable(ctx);
  if (reachable.empty()) return;
  // Looks up the remembered object itself, since Focused gives nullptr while the ring is hidden.
  // If it is no longer reachable, Tab starts at the first element and Shift+Tab at the last.
  // Adding count keeps the remainder from going negative: of 5 elements, back from 0 gives (0 - 1
  // + 5) % 5 = 4.
  auto at = std::find(reachable.begin(), reachable.end(), focused_.Get());
  const int count = static_cast<int>(reachable.size());
  int index;
  if (at == reachable.end())
    index = direction > 0 ? 0 : count - 1;
  else if (!ringShown_)
    index = static_cast<int>(at - reachable.begin());  // the first key shows where the focus is
  else
    index = (static_cast<int>(at - reachable.begin()) + direction + count) % count;
  focused_ = reachable[static_cast<size_t>(index)];
  ringShown_ = true;
}

// The nearest element whose centre lies that way, the offset across counting double.
void KeyboardFocus::Arrow(Context& ctx, Vec2 direction) {
  std::vector<GameObject*> reachable = Reachable(ctx);
  if (reachable.empty()) return;
  GameObject* from = Focused(ctx);
  if (!from) {
    // The first arrow shows the focus: on the screen's default if it has one.
    auto preferred = std::find_if(reachable.begin(), reachable.end(), [](GameObject* object) {
      const Button* button = ButtonOf(object);
      return button && button->keyboardDefault;
    });
    focused_ = preferred != reachable.end() ? *preferred : reachable.front();
    ringShown_ = true;
    return;
  }
  const Vec2 origin = Centre(*from);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* object : reachable) {
    const Vec2 offset = Centre(*object) - origin;
    // For Right, along is offset.x and across is the size of offset.y. An element at offset (100,
    // 50) scores 100 + 2 * 50 = 200 and loses to one at (180, 0), which scores 180. Elements level
    // with the origin or behind it are skipped, and if none is left the focus stays.
    const float along = offset.x * direction.x + offset.y * direction.y;
    const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
    if (object == from || along <= 1) continue;
    if (float score = along + 2 * across; score < bestScore) bestScore = score, best = object;
  }
  if (best) focused_ = best;
}

bool KeyboardFocus::Activate(Context& ctx) {
  GameObject* target = Focused(ctx);
  if (!target) {
    for (GameObject* object : Reachable(ctx))
      if (const Button* button = ButtonOf(object); button && button->keyboardDefault) target = object;
  }
  if (!target) return false;
  Tap(ctx, *target);
  return true;
}

// Works whether or not the ring shows. It returns right after the tap, which may change the screen
// the list was gathered from.
bool KeyboardFocus::Escape(Context& ctx) {
  for (GameObject* object : Reachable(ctx)) {
    if (const Button* button = ButtonOf(object); button && button->escapes) {
      Tap(ctx, *object);
      return true;
    }
  }
  return false;
}

void KeyboardFocus::Tap(Context& ctx, GameObject& object) {
  // Taken once before the dispatch, so press and release land on the same point even if the press
  // moves the element.
  const Vec2 centre = Centre(object);
  ctx.Events().Process(ctx, {{PointerAction::Down, centre}, {PointerAction::Up, centre}});
}

void KeyboardFocus::Quit(Context& ctx) {
  ctx.GetLog().Info("Quit : Ctrl+Q");
  ctx.Prefs().Save();
  ctx.GetServices().Quit();
}

void KeyboardFocus::AppendRing(Context& ctx, DrawList& list) const {
  GameObject* object = Focused(ctx);
  if (!object) return;
  // For an element 100 wide, the light band starts at a width of 120 and ends at 136; the dark
  // one, half as thick, ends at 144.
  const RectF inner = Grown(KeyboardFocus::DrawnRect(*object), kRingGap);
  AppendFrame(list, inner, kRingBand, kRingInner);
  AppendFrame(list, Grown(inner, kRingBand), kRingBand / 2, kRingOuter);
}

}  // namespace platform
