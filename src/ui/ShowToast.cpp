#include "ui/ShowToast.h"

#include "platform/Context.h"

namespace tumblor {

namespace {
struct ToastChannel {
  platform::CallbackList<const std::string&> toast;
};
platform::CallbackList<const std::string&>& ToastOf(platform::Context& run) { return run.Global<ToastChannel>().toast; }
}  // namespace

platform::CallbackList<const std::string&>& ShowToast::Toast() { return ToastOf(platform::Context::Current()); }

// It can wake while another run is the current one, so it listens in the run it belongs to.
void ShowToast::Awake() {
  ToastOf(Ctx()).Add(*this, [this](const std::string& text) { MyShowToastMethod(text); });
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
