#pragma once
// Raw input as the backends deliver it between frames, and key state for the current frame.
// Pointer positions are reference-canvas units from the bottom-left; the backend converts.
#include <set>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class GameObject;

// Tab with Shift is BackTab; Quit is Ctrl+Q and FullScreen F11, as the desktop has them.
enum class Key { Left, Right, Up, Down, Space, Enter, Escape, Tab, BackTab, Quit, FullScreen };

// What a pointer notification carries to its handler.
struct PointerEvent {
  Vec2 position;        // where the pointer is now
  Vec2 pressPosition;   // where the press began
  Ref<GameObject> current;  // the top-most hit-tested object under the pointer, if any
  Ref<GameObject> pressed;  // the object that received the press, if any
  bool cancelled = false;   // an up that ends the press without acting (the system took the touch)
};

// Cancel: the system took the touch (a gesture, an alert); the press ends with no click and its
// up handler learns it was cancelled. Its position is not used.
enum class PointerAction { Down, Move, Up, Cancel };

struct RawPointer {
  PointerAction action;
  Vec2 position;
};

class Input {
 public:
  void QueuePointer(PointerAction action, Vec2 position) { pointers_.push_back({action, position}); }
  void QueueKeyDown(Key key) { queuedDown_.push_back(key); }
  void QueueKeyUp(Key key) { queuedUp_.push_back(key); }

  // Start of a frame: queued key presses become this frame's state. Returns the pointer queue.
  std::vector<RawPointer> BeginFrame() {
    pressedThisFrame_.clear();
    for (Key key : queuedDown_) {
      pressedThisFrame_.insert(key);
      held_.insert(key);
    }
    for (Key key : queuedUp_) held_.erase(key);
    queuedDown_.clear();
    queuedUp_.clear();
    std::vector<RawPointer> batch;
    batch.swap(pointers_);
    return batch;
  }

  // A press one handler answered, which the rest of the frame must not answer again.
  void Consume(Key key) { pressedThisFrame_.erase(key); }

  // Pressed during this frame.
  bool GetKeyDown(Key key) const { return pressedThisFrame_.count(key) > 0; }
  bool GetKey(Key key) const { return held_.count(key) > 0; }
  bool HasPending() const { return !pointers_.empty() || !queuedDown_.empty() || !queuedUp_.empty(); }

 private:
  std::vector<RawPointer> pointers_;
  std::vector<Key> queuedDown_, queuedUp_;
  std::set<Key> pressedThisFrame_, held_;
};

}  // namespace platform
