#pragma once
// Short messages over the game. Anything can raise the class-wide `Toast` with a text.
#include <string>

#include "platform/CallbackList.h"
#include "platform/Component.h"

namespace tumblor {

class ShowToast : public platform::Component {
 public:
  static platform::CallbackList<const std::string&>& Toast();

  std::string toastString;

  void MyShowToastMethod(const std::string& text);
  void Awake() override;
};

}  // namespace tumblor
