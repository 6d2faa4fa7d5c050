#include "game/ads/OrvanAdSettings.h"

#include "game/ads/AdEnumNames.h"
#include "game/core/AssetReader.h"
#include "game/core/Tunable.h"

namespace OrvanType {

using Common::Need;

OrvanStandInLook OrvanStandInLook::Read(Common::AssetReader& file) {
  OrvanStandInLook look;
  file.Int("videoSeconds", look.videoSeconds, Need::Optional, 1, 600);
  file.Colour("backdrop", look.backdrop, Need::Optional);
  file.Colour("panel", look.panel, Need::Optional);
  file.Colour("accent", look.accent, Need::Optional);
  file.Colour("text", look.text, Need::Optional);
  file.Float("textSize", look.textSize, Need::Optional, 8, 200);
  for (auto [key, text] : {std::pair{"banner", &look.banner},
                           {"nativeBanner", &look.nativeBanner},
                           {"nativePatch", &look.nativePatch},
                           {"icon", &look.icon},
                           {"interstitial", &look.interstitial},
                           {"nativeInterstitial", &look.nativeInterstitial},
                           {"video", &look.video},
                           {"rewarded", &look.rewarded},
                           {"close", &look.close},
                           {"quitQuestion", &look.quitQuestion},
                           {"quit", &look.quit},
                           {"stay", &look.stay}}) {
    file.Text(key, *text, Need::Optional, false);
  }
  // Icon names: plain names, checked like names of files in the folder.
  file.AssetPathList("testPictures", look.testPictures, Need::Optional);
  if (look.testPictures.size() < 4) {
    file.FieldProblem("testPictures", "needs at least four pictures");
  }
  if (file.Text("countdown", look.countdown, Need::Optional, false) &&
      look.countdown.find("%d") == std::string::npos) {
    file.FieldProblem("countdown", "must hold %d where the seconds left go");
  }
  if (look.countdown.find('%') != look.countdown.rfind('%')) {
    file.FieldProblem("countdown", "may hold no other % than the one of %d");
  }
  return look;
}

OrvanTestLook OrvanTestLook::Read(Common::AssetReader& file) {
  OrvanTestLook look;
  for (auto [key, text] : {std::pair{"title", &look.title},
                           {"keys", &look.keys},
                           {"request", &look.request},
                           {"native", &look.native},
                           {"nativeBanner", &look.nativeBanner},
                           {"closeNativeBanner", &look.closeNativeBanner},
                           {"nativeInterstitial", &look.nativeInterstitial},
                           {"closeNativeInterstitial", &look.closeNativeInterstitial},
                           {"nativePatch", &look.nativePatch},
                           {"closeNativePatch", &look.closeNativePatch},
                           {"play", &look.play},
                           {"others", &look.others},
                           {"bannerOn", &look.bannerOn},
                           {"bannerOff", &look.bannerOff},
                           {"backKey", &look.backKey},
                           {"gameTime", &look.gameTime},
                           {"seconds", &look.seconds},
                           {"timeScale", &look.timeScale},
                           {"coins", &look.coins}}) {
    file.Text(key, *text, Need::Optional, false);
  }
  file.Colour("board", look.board, Need::Optional);
  file.Colour("face", look.face, Need::Optional);
  file.Colour("faceText", look.faceText, Need::Optional);
  return look;
}

OrvanAdSettings OrvanAdSettings::Read(Common::AssetReader& file) {
  OrvanAdSettings settings;
  file.Enum("channel", settings.channel, Common::EnumNames::kChannel, Need::Required);
  using OrvanAdManager::AdManagerTuning;
  Common::Tunable<AdManagerTuning>::ReadAll(AdManagerTuning::Table(), file, settings);
  file.Bool("orvanTools", settings.orvanTools, Need::Optional);
  file.Object("standIn", Need::Optional,
              [&](Common::AssetReader& look) { settings.standIn = OrvanStandInLook::Read(look); });
  file.Object("testHarness", Need::Optional,
              [&](Common::AssetReader& look) { settings.testHarness = OrvanTestLook::Read(look); });
  file.Text("privacyButton", settings.privacyButton, Need::Optional, false);
  file.Text("ageButton", settings.ageButton, Need::Optional, false);
  return settings;
}

}  // namespace OrvanType
