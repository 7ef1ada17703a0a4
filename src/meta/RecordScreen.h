#pragma once
// The records screen: lifetime merge statistics, read afresh each time the screen appears. It
// shows no challenge rank: nothing in the game counts one.
#include "platform/Component.h"
#include "platform/Text.h"

namespace tumblor {

class RecordScreen : public platform::Component {
 public:
  platform::Ref<platform::Text> text_RankGlobal, text_TotalInfinity, text_1024, text_2048, text_4096, text_8192;

  void OnEnable() override;

 private:
  void Fill();
};

}  // namespace tumblor
