#pragma once
// The leaderboard's class-wide hooks. Other parts raise them; the leaderboard component fills
// them when it starts. With nothing subscribed, raising a hook does nothing.
#include <cstdint>

#include "platform/CallbackList.h"
#include "platform/Component.h"

namespace tumblor {

class GoogleLeaderBoard : public platform::Component {
 public:
  static platform::CallbackList<>& ShowLeaderboard();
  static platform::CallbackList<std::int32_t>& AddLeaderboard();
  static platform::CallbackList<>& LogoutLeaderboard();
};

}  // namespace tumblor
