/*
 * Builds the screens' settings in two separate passes. Read starts from a storage full of defaults
 * and hands each section of the file to its own reader, which overwrites the fields the section
 * names. UseTexts then replaces the screens' texts from a language table, through a list that
 * pairs each key with a member, and can be repeated with another table. TutorialText is the lookup
 * used afterwards, putting a step's count into its stored text.
 */
#include "game/ui/ScreensStorage.h"

#include <array>
#include <cstddef>

#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/core/TextTable.h"
#include "game/core/Tunable.h"
#include "game/ui/TutorialTypeNames.h"

namespace UserInterface {

using Common::AssetReader;
using Common::Need;

namespace {

void ReadLooks(AssetReader& o, ScreensStorage& s) {
  o.Colour("PanelColor", s.panelColor, Need::Optional);
  o.Colour("ButtonColor", s.buttonColor, Need::Optional);
  o.Colour("ButtonTextColor", s.buttonTextColor, Need::Optional);
  o.Colour("TextColor", s.textColor, Need::Optional);
  o.Colour("ShadeColor", s.shadeColor, Need::Optional);
  o.Float("TitleSize", s.titleSize, Need::Optional, 8, 400);
  o.Float("TextSize", s.textSize, Need::Optional, 8, 400);
  o.Float("SmallTextSize", s.smallTextSize, Need::Optional, 8, 400);
  o.Vector2("MinimumSize", s.minimumCanvas, Need::Optional);
}

void ReadPromo(AssetReader& o, ScreensStorage& s) {
  // The storage derives from PromoTuning, so the table's member pointers apply to it directly; a
  // new row in the table is read here with no change to this function.
  Common::Tunable<PromoTuning>::ReadAll(PromoTuning::Table(), o, s);
  o.Colour("BarColor", s.loadingBarColor, Need::Optional);
  o.Colour("Background", s.promoBackground, Need::Optional);
}

void ReadResult(AssetReader& o, ScreensStorage& s) {
  Common::Tunable<ResultTuning>::ReadAll(ResultTuning::Table(), o, s);
}

void ReadHud(AssetReader& o, ScreensStorage& s) {
  Common::Tunable<HudTuning>::ReadAll(HudTuning::Table(), o, s);
  o.Colour("BannerShade", s.bannerShade, Need::Optional);
}

void ReadTutorial(AssetReader& o, ScreensStorage& s) {
  o.Colour("Highlight", s.tutorialHighlight, Need::Optional);
}

// The screens' texts and their keys in the language tables.
struct TextField {
  std::string_view key;
  std::string ScreensStorage::*field;
};

// The size must match the rows. A size larger than the list still compiles, but the spare entries
// hold null member pointers, which UseTexts would follow; a smaller one does not compile.
constexpr std::array<TextField, 20> kTextFields{{
    {"promo.title", &ScreensStorage::gameTitle},
    {"promo.version", &ScreensStorage::builVersionPrefixString},
    {"promo.loading", &ScreensStorage::loadingText},
    {"result.title", &ScreensStorage::resultTitle},
    {"result.playAgain", &ScreensStorage::playAgainText},
    {"result.rateUs", &ScreensStorage::rateUsButtonText},
    {"menu.question", &ScreensStorage::rateUsQuestion},
    {"menu.good", &ScreensStorage::goodText},
    {"menu.notGood", &ScreensStorage::notGoodText},
    {"menu.title", &ScreensStorage::mainTitle},
    {"menu.intro", &ScreensStorage::introText},
    {"menu.close", &ScreensStorage::closeText},
    {"hud.coinVideo", &ScreensStorage::coinVideoText},
    {"hud.resourceOfTheDay", &ScreensStorage::resourceOfTheDayText},
    {"settings.title", &ScreensStorage::settingsTitle},
    {"settings.music", &ScreensStorage::musicText},
    {"settings.sound", &ScreensStorage::soundText},
    {"settings.vibration", &ScreensStorage::vibrationText},
    {"settings.sceneScale", &ScreensStorage::sceneScaleText},
    {"settings.language", &ScreensStorage::languageText},
}};

void ReadSplashes(AssetReader& o, ScreensStorage& s) {
  // Two tuning tables and the fields below share the one "Splash" object, so a key name must
  // belong to just one of them, or a single value would set two fields.
  Common::Tunable<SplashPoolTuning>::ReadAll(SplashPoolTuning::Table(), o, s);
  Common::Tunable<InfoSplashTuning>::ReadAll(InfoSplashTuning::Table(), o, s);
  o.Float("FontSize", s.splashFontSize, Need::Optional, 8, 400);
  o.Float("WorldScale", s.splashWorldScale, Need::Optional, 0.0001f, 1);
  o.Colour("FullColor", s.splashFullColor, Need::Optional);
}

void ReadCounters(AssetReader& o, ScreensStorage& s) {
  using ResourcesCode::ResourceViewerTuning;
  Common::Tunable<ResourceViewerTuning>::ReadAll(ResourceViewerTuning::Table(), o, s);
}

void ReadIndicator(AssetReader& o, ScreensStorage& s) {
  engine::OffscreenIndicator::Look& look = s.indicator;
  constexpr float kWidest = 2000;  // canvas units: more than the reference screen's height
  o.Text("ArrowIcon", look.arrowIcon, Need::Optional, false);
  o.Colour("ArrowColor", look.arrowColor, Need::Optional);
  o.Float("ArrowSize", look.arrowSize, Need::Optional, 1, 400);
  o.Colour("BadgeColor", look.badgeColor, Need::Optional);
  o.Colour("RingColor", look.ringColor, Need::Optional);
  o.Float("BadgeSize", look.badgeSize, Need::Optional, 1, 400);
  o.Float("IconSize", look.iconSize, Need::Optional, 1, 400);
  o.Float("MarginLeft", look.margins.left, Need::Optional, 0, kWidest);
  o.Float("MarginRight", look.margins.right, Need::Optional, 0, kWidest);
  o.Float("MarginTop", look.margins.top, Need::Optional, 0, kWidest);
  o.Float("MarginBottom", look.margins.bottom, Need::Optional, 0, kWidest);
  o.Bool("ShowOnScreen", look.showOnScreen, Need::Optional);
  o.Float("OnScreenLift", look.onScreenLift, Need::Optional, -kWidest, kWidest);
  o.Int("Markers", look.markers, Need::Optional, 0, 64);
}

}  // namespace

// Initialises the storage's indicator field, so ReadIndicator works on top of these values and a
// file may change one of them alone.
engine::OffscreenIndicator::Look ScreensStorage::DefaultIndicator() {
  engine::OffscreenIndicator::Look look;
  look.arrowIcon = "pointer";
  look.arrowColor = {1.0f, 0.84f, 0.25f, 1};
  look.arrowSize = 54;
  look.badgeColor = {0.10f, 0.12f, 0.18f, 0.88f};
  // A copy of the colour, made once: a file that sets only ArrowColor changes the arrow and leaves
  // the ring at this default.
  look.ringColor = look.arrowColor;
  look.badgeSize = 96;
  look.iconSize = 64;
  look.margins = {290, 290, 170, 50};
  look.showOnScreen = false;
  look.onScreenLift = 90;
  look.markers = 8;
  return look;
}

std::string ScreensStorage::TutorialText(TutorialType type, int count) const {
  const auto index = static_cast<std::size_t>(type);
  // A negative type turns into a huge unsigned index, so this one comparison covers both ends of
  // the range; a type outside the array gives an empty text.
  std::string text = index < tutorialTexts.size() ? tutorialTexts[index] : std::string();
  constexpr std::string_view kCount = "{count}";
  const std::size_t at = text.find(kCount);
  // Only the first "{count}" is replaced, and a text without one is returned unchanged. With the
  // built-in texts, CollectResource and a count of 5 pick entry 2, "收集 {count}", and return "收集
  // 5".
  if (at != std::string::npos) {
    text.replace(at, kCount.size(), std::to_string(count));
  }
  return text;
}

void ScreensStorage::UseTexts(const Common::TextTable& texts) {
  for (const TextField& text : kTextFields) {
    this->*text.field = texts.Get(text.key);
  }
  for (const auto& [name, type] : Common::EnumNames::kTutorialType) {
    // None has no text in the language tables, so its slot is left alone.
    if (type != TutorialType::None) {
      // The asset name makes the key and the enum value picks the slot: OpenHex reads
      // "tutorial.OpenHex" into entry 1. The index is not checked here, so a new step type needs a
      // larger tutorialTexts array as well as a row in kTutorialType.
      tutorialTexts[static_cast<std::size_t>(type)] = texts.Get("tutorial." + std::string(name));
    }
  }
}

ScreensStorage ScreensStorage::Read(AssetReader& file) {
  ScreensStorage s;
  // Sections are optional, so one that is left out keeps its defaults. The readers all share one
  // signature, which lets them be passed as plain function pointers.
  const auto section = [&](std::string_view key, void (*read)(AssetReader&, ScreensStorage&)) {
    file.Object(key, Need::Optional, [&](AssetReader& o) { read(o, s); });
  };
  section("Looks", ReadLooks);
  section("Promo", ReadPromo);
  section("Result", ReadResult);
  section("Hud", ReadHud);
  section("Tutorial", ReadTutorial);
  section("Splash", ReadSplashes);
  section("Counters", ReadCounters);
  section("Indicator", ReadIndicator);
  return s;
}

}  // namespace UserInterface
