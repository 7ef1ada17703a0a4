/*
 * Picks the stored or the shipped address and passes it on only with a web scheme.
 */
#include "ui/LinkOpener.h"

#include "platform/Context.h"

namespace tumblor {

std::string LinkOpener::Resolve(platform::Context& ctx, const std::string& settingKey, const std::string& shipped) {
  if (settingKey.empty()) return shipped;
  return ctx.Prefs().GetString(settingKey, shipped);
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
