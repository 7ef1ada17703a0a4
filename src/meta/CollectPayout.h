#pragma once
// How the reward screens pay: the collect pop-up's operations. The pop-up sits beside these
// screens, not below them, so the scene that holds both plugs it in; an operation left unset
// does nothing.
#include <cstdint>
#include <functional>

namespace tumblor {

class CollectPayout {
 public:
  std::function<void(std::int32_t)> DiamondCollect, HammerCollect, SettingCollect;
  std::function<void(bool)> PopupShown;

  // Every caller shows the pop-up before it pays.
  void ShowPopup() const { Call(PopupShown, true); }
  void HidePopup() const { Call(PopupShown, false); }
  void Diamonds(std::int32_t num) const { Call(DiamondCollect, num); }
  void Hammers(std::int32_t num) const { Call(HammerCollect, num); }
  void Settings(std::int32_t num) const { Call(SettingCollect, num); }

 private:
  template <class Arg>
  static void Call(const std::function<void(Arg)>& operation, Arg arg) {
    if (operation) operation(arg);
  }
};

}  // namespace tumblor
