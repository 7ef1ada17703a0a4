#include "ui/ShowToast.h"

#include "platform/Context.h"

namespace tumblor {

namespace {
struct ToastChannel {
  platform::CallbackList<const std::string&> toast;
};
}  // namespace

platform::CallbackList<const std::string&>& ShowToast::Toast() {
  return platform::Context::Current().Global<ToastChannel>().toast;
}

void ShowToast::Awake() {
  Toast().Add(*this, [this](const std::string& text) { MyShowToastMethod(text); });
}

void ShowToast::MyShowToastMethod(const std::string& text) {
  auto& services = Ctx().GetServices();
  if (!services.IsAndroid()) {
    Ctx().GetLog().Info("Toast : " + text);
    return;
  }
  // Each request carries its own text to the phone's interface thread.
  toastString = text;
  services.ShowToast(text);
}

}  // namespace tumblor
