#pragma once
// How the reward screens pay: the collect pop-up's three operations. The pop-up sits beside
// these screens, not below them, so the scene that holds both plugs it in; an operation left
// unset pays nothing.
#include <cstdint>
#include <functional>

namespace tumblor {

class CollectPayout {
 public:
  std::function<void(std::int32_t)> DiamondCollect, HammerCollect, SettingCollect;

  // Shows the Director's collect pop-up, as every caller does before it pays.
  static void ShowPopup();
  void Diamonds(std::int32_t num) const { Call(DiamondCollect, num); }
  void Hammers(std::int32_t num) const { Call(HammerCollect, num); }
  void Settings(std::int32_t num) const { Call(SettingCollect, num); }

 private:
  static void Call(const std::function<void(std::int32_t)>& operation, std::int32_t num) {
    if (operation) operation(num);
  }
};

}  // namespace tumblor
