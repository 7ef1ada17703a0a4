#pragma once
// A switch between two states of an animation state machine and what makes it happen.
#include <string>

namespace platform {

struct AnimatorCondition {
  enum class Kind { Trigger, IntEquals, IntGreater, IntLess, ClipEnd };
  Kind kind = Kind::ClipEnd;
  std::string parameter{};
  int value = 0;

  static AnimatorCondition Trigger(std::string name) { return {Kind::Trigger, std::move(name), 0}; }
  static AnimatorCondition IntEquals(std::string name, int value) { return {Kind::IntEquals, std::move(name), value}; }
  static AnimatorCondition IntGreater(std::string name, int value) { return {Kind::IntGreater, std::move(name), value}; }
  static AnimatorCondition IntLess(std::string name, int value) { return {Kind::IntLess, std::move(name), value}; }
  static AnimatorCondition ClipEnd() { return {}; }
};

struct AnimatorTransition {
  std::string from{};  // empty: from any state, the current one included (it restarts)
  std::string to{};
  AnimatorCondition when{};
};

}  // namespace platform
