/*
 * Copies the stored records into their texts whenever the screen is enabled. The global rank is
 * read from the stored keys and so appears even without a Director, which the merge counts need.
 */
#include "meta/RecordScreen.h"

#include <string>

#include "ads/AdsManager.h"
#include "platform/Context.h"
#include "progress/Director.h"
#include "progress/StoredKeys.h"

namespace tumblor {

namespace {
// A text that is not set is skipped.
void Write(const platform::Ref<platform::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}
}  // namespace

void RecordScreen::OnEnable() {
  Fill();
  ads::AdsManager::Interstitial_Google(ads::AdPlace::Records);
}

void RecordScreen::Fill() {
  Write(text_RankGlobal, StoredKeys::ReadInt(Ctx(), StoredKeys::RankGlobal));
  Director* d = Director::Instance();
  if (!d) return;
  Write(text_TotalInfinity, d->r_16384());
  Write(text_1024, d->r_1024());
  Write(text_2048, d->r_2048());
  Write(text_4096, d->r_4096());
  Write(text_8192, d->r_8192());
}

}  // namespace tumblor
