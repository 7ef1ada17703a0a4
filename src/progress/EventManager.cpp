#include "progress/EventManager.h"

#include "platform/Context.h"

namespace tumblor {

namespace {
struct PowerChannels {
  platform::CallbackList<> hammer, setting;
};
PowerChannels& Channels() { return platform::Context::Current().Global<PowerChannels>(); }
}  // namespace

platform::CallbackList<>& EventManager::hammerListener() { return Channels().hammer; }
platform::CallbackList<>& EventManager::settingListener() { return Channels().setting; }

}  // namespace tumblor
