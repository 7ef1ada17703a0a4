#pragma once
// A keyed curve of one float over time: straight lines between keys, the nearest key's value
// before the first and after the last one.
#include <initializer_list>
#include <vector>

namespace platform {

class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Key> keys);
  explicit AnimationCurve(std::vector<Key> keys);

  float Evaluate(float time) const;
  bool Empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace platform
