/*
 * Shows the latest toast text in a bubble and counts down to hiding it.
 */
#include "ui/ToastView.h"

#include "platform/Context.h"
#include "ui/ShowToast.h"

namespace tumblor {

void ToastView::Awake() {
  ShowToast::Toast().Add(*this, [this](const std::string& text) { Show(text); });
  if (toast) toast->SetActive(false);
}

void ToastView::Show(const std::string& text) {
  if (label) label->text = text;
  if (toast) toast->SetActive(true);
  // A toast raised while another is up replaces its text and starts the time again.
  secondsLeft_ = kShortSeconds;
}

void ToastView::Update() {
  if (secondsLeft_ <= 0) return;
  secondsLeft_ -= Ctx().GetTime().unscaledDeltaTime;
  if (secondsLeft_ <= 0 && toast) toast->SetActive(false);
}

}  // namespace tumblor
