/*
 * Passes one language's texts on to the catalogues and panels that show them, and finds a
 * channel's ad configuration by a linear search in which the first match wins.
 */
#include "game/session/GameAssets.h"

#include "game/core/TextTable.h"

namespace Common {

void GameAssets::UseTexts(const TextTable& texts) {
  game.UseTexts(texts);
  factories.UseTexts(texts);
  privacyPolicy.UseTexts(texts.Get("privacy.content"), texts.Get("privacy.link"));
  ageAppropriate.UseTexts(texts.Get("age.content"), texts.Get("age.link"));
}

// The result points into `ads`, so a change to that vector can leave it dangling.
const OrvanType::AdChannelAssets* GameAssets::Ads(OrvanType::Channel channel) const {
  for (const OrvanType::AdChannelAssets& assets : ads) {
    if (assets.channel == channel) {
      return &assets;
    }
  }
  return nullptr;
}

}  // namespace Common
