#include "game/ads/OrvanAdSettings.h"

#include "game/ads/AdEnumNames.h"
#include "game/core/AssetReader.h"
#include "game/core/TextTable.h"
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
  // Icon names: plain names, checked like names of files in the folder.
  file.AssetPathList("testPictures", look.testPictures, Need::Optional);
  // The built-in list has exactly four names and passes; a list of three in the file is reported
  // as a problem of that field.
  if (look.testPictures.size() < 4) {
    file.FieldProblem("testPictures", "needs at least four pictures");
  }
  return look;
}

OrvanTestLook OrvanTestLook::Read(Common::AssetReader& file) {
  OrvanTestLook look;
  // Each row pairs a key with the address of its field, so the write through the pointer lands in
  // look. Spelling out std::pair in the first row fixes the element type, which lets the other
  // rows be bare braces. A new text needs a field and a row here.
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
  // The channel is the one required entry: its default of NONE means no ads, so a file that leaves
  // it out must not pass unnoticed.
  file.Enum("channel", settings.channel, Common::EnumNames::kChannel, Need::Required);
  using OrvanAdManager::AdManagerTuning;
  // The settings are passed as their AdManagerTuning base, so the table's member pointers write
  // straight into this object.
  Common::Tunable<AdManagerTuning>::ReadAll(AdManagerTuning::Table(), file, settings);
  file.Bool("orvanTools", settings.orvanTools, Need::Optional);
  // The section's reader returns a complete look that replaces the whole member, not just the keys
  // found.
  file.Object("standIn", Need::Optional,
              [&](Common::AssetReader& look) { settings.standIn = OrvanStandInLook::Read(look); });
  file.Object("testHarness", Need::Optional,
              [&](Common::AssetReader& look) { settings.testHarness = OrvanTestLook::Read(look); });
  return settings;
}

// Call this on the object Read returned: Read starts from fresh built-in texts, so a reload needs
// this call again. Calling it with another table switches the language, since each listed text is
// overwritten.
void OrvanAdSettings::UseTexts(const Common::TextTable& texts) {
  // The countdown's one "%d" is kept by every table (TextTable::Read), so it stays a safe format.
  for (auto [key, text] : {std::pair{"ads.banner", &standIn.banner},
                           {"ads.nativeBanner", &standIn.nativeBanner},
                           {"ads.nativePatch", &standIn.nativePatch},
                           {"ads.icon", &standIn.icon},
                           {"ads.interstitial", &standIn.interstitial},
                           {"ads.nativeInterstitial", &standIn.nativeInterstitial},
                           {"ads.video", &standIn.video},
                           {"ads.countdown", &standIn.countdown},
                           {"ads.rewarded", &standIn.rewarded},
                           {"ads.close", &standIn.close},
                           {"ads.quitQuestion", &standIn.quitQuestion},
                           {"ads.quit", &standIn.quit},
                           {"ads.stay", &standIn.stay},
                           {"ads.privacyButton", &privacyButton},
                           {"ads.ageButton", &ageButton}}) {
    *text = texts.Get(key);
  }
}

}  // namespace OrvanType
