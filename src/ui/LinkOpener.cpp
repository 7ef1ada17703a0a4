#include "ui/LinkOpener.h"

#include "platform/Context.h"
#include "progress/StoredKeys.h"

namespace tumblor {

std::string LinkOpener::Resolve(platform::Context& ctx, const std::string& settingKey, const std::string& shipped) {
  if (settingKey.empty()) return shipped;
  // Read through the table: a value of the wrong type reads as absent, once said.
  if (const StoredKey* key = StoredKeys::Find(settingKey)) return StoredKeys::ReadText(ctx, *key).value_or(shipped);
  ctx.GetLog().Warning("OpenUrl : " + settingKey + " is not a stored key, the shipped address opens");
  return shipped;
}

void LinkOpener::Open(platform::Context& ctx, const std::string& settingKey, const std::string& shipped) {
  std::string url = Resolve(ctx, settingKey, shipped);
  // The check runs on the resolved address, so a shipped one must pass it too, with its scheme in
  // lower case.
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    ctx.GetLog().Error("OpenUrl : refused " + url);
    return;
  }
  ctx.GetServices().OpenUrl(url);
}

}  // namespace tumblor
