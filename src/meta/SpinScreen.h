#pragma once
// The reward wheel: a wheel of twelve prize segments that turns while the screen is open and
// a stop button. Stop plays a rewarded video; if it pays, a random segment is chosen, the
// prize is stored at once, with the stop's time, in one transaction (a quit while the wheel
// slows down loses nothing), the wheel's animation ("StopRotate") comes to rest on it, and
// leaving the resting state (StopSpin raises Stop) shows the prize in the collect pop-up. The button then stays disabled for
// one minute of the device clock, counted from "LastOpenSpin" and shown by `timerText`.
//
//   state              entered by                      left by
//   cooling down       screen shown; stop()            60 s after "LastOpenSpin" -> ready
//   ready              the per-frame check             SpinStop -> waiting for the video
//   waiting for video  SpinStop (button hidden)        paid -> stopping; not paid -> ready again
//   stopping           paid video                      wheel at rest, or screen closed -> stop()
//
// After a stop the wheel stays on the prize's segment while the wait runs; it turns again
// when the stop button is ready, or from the start when the screen is shown anew.
#include <cstdint>
#include <string>

#include "meta/CollectPayout.h"
#include "platform/Button.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace tumblor {

class SpinScreen : public platform::Component {
 public:
  platform::Ref<platform::GameObject> wheel;  // carries the wheel's animation state machine
  platform::Ref<platform::Button> stopBtn;
  platform::Ref<platform::Text> timerText;
  CollectPayout payout;
  // The chosen segment, 1 to 12, while its prize is on its way; 0 otherwise.
  std::int32_t stopNum = 0;
  const float msToWait = 60000;

  // Raised when the wheel has come to rest; holds the open screen's stop().
  static platform::CallbackList<>& Stop();
  // 100-nanosecond ticks since 0001-01-01 00:00 of the device's local time.
  static std::int64_t LocalTicks(platform::Context& ctx);
  // "MM:SS" of the remaining seconds, whole minutes and whole seconds within the minute.
  static std::string FormatRemaining(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void SpinStop();
  // A paid video's stop on `segment`: its prize is stored at once and the wheel turns to rest
  // on it (at once, with no wheel to watch).
  void StopOn(std::int32_t segment);
  void stop();

 private:
  // What `segment` pays and what the pop-up shows of it; nothing for any other number.
  struct Prize {
    Reward paid, shown;
  };
  static Prize PrizeOf(std::int32_t segment);
  // Stores the prize of `segment`, the stop's time and the spin quest's step together.
  void PayPrize(std::int32_t segment);
  void OnStopVideo(bool paid);
  std::int64_t LastOpenSpinTicks() const;
  void WriteLastOpenSpin();
  void ShowStopButton(bool shown);
  // The wait's text from the time now, or, once it is over, the stop button made usable.
  void RefreshCountdown();
  // The wheel rests on its prize until the next stop may be made, then turns again.
  platform::Routine TurnAgainWhenReady();

  platform::Subscription stopSubscription_ = 0;
  // The wheel shows the last prize's segment; a new showing of the screen turns it afresh.
  bool restingOnPrize_ = false;
};

}  // namespace tumblor
