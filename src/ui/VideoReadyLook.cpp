/*
 * Gives a button its ready or waiting look from the current rewarded-video state, on enabling and
 * at each RewardedReadyChanged; unset parts are skipped.
 */
#include "ui/VideoReadyLook.h"

#include "ads/AdsManager.h"

namespace tumblor {

void VideoReadyLook::Awake() {
  ads::AdsManager::Class().RewardedReadyChanged.Add(*this, [this] { Apply(); });
}

void VideoReadyLook::Apply() {
  const Look& look = ads::AdsManager::RewardedReady_Google() ? ready : waiting;
  if (face) face->color = look.face;
  for (auto& text : texts)
    if (text) text->color = look.text;
  if (note) note->text = look.note;
}

}  // namespace tumblor
