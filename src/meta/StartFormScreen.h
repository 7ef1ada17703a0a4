#pragma once
// The start-number form, shown when a game is restarted from the menu: the player picks the
// number of the first brick, paying coins for the larger ones. Each option object is named by
// its number in decimal; the form reads the number from the name.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tumblor {

class StartFormScreen : public platform::Component {
 public:
  platform::Ref<platform::GameObject> SelectedBox;
  platform::Ref<platform::GameObject> defaultSelected;
  std::int32_t number = 0;
  platform::Ref<platform::GameObject> diamond;
  platform::Ref<platform::GameObject> diamondText;
  // Raised with the option when a priced number has been paid for, before the form closes.
  platform::CallbackList<const platform::GameObject&> NumberBought;

  // 300, 600 and 900 coins for 512, 2048 and 8192; every other number is free.
  static std::int32_t PriceOf(std::int32_t number);

  void OnEnable() override;
  void SelectedNumber(platform::GameObject* t);
  void Play();

 private:
  // The option's number, or none (with a log line) for a name that is not a decimal integer.
  std::optional<std::int32_t> NumberOf(const platform::GameObject& option) const;
  void ShowPrice(bool shown);

  platform::Ref<platform::GameObject> selected_;
};

}  // namespace tumblor
