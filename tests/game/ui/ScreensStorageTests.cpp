/*
 * Feeds short JSON texts to ScreensStorage and checks which settings change, which keep their
 * defaults and which mistakes are reported. The Read helper takes a text through parsing, reading
 * and the closing check, and collects problems in the caller's AssetErrors. The last test loads
 * the real asset folder instead and switches languages, so it depends on the shipped wording.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/session/GameContent.h"
#include "game/ui/ScreensStorage.h"

namespace {

using UserInterface::ScreensStorage;
using UserInterface::TutorialType;

// Finish comes after ScreensStorage::Read because a field counts as unknown only once the reader
// has had its chance to ask for it. Problems do not stop the helper; they land in errors, so each
// caller has to check that itself.
ScreensStorage Read(const char* text, Common::AssetErrors& errors) {
  nlohmann::json document;
  EXPECT_TRUE(Common::AssetReader::ParseJson(text, ScreensStorage::kFile, document, errors));
  Common::AssetReader file(document, errors, ScreensStorage::kFile, "");
  ScreensStorage screens = ScreensStorage::Read(file);
  file.Finish();
  return screens;
}

TEST(ScreensStorageTest, AFileChangesOnlyWhatItNamesAndTheRestKeepsTheGamesDefaults) {
  Common::AssetErrors errors;
  const ScreensStorage s = Read(R"({"Hud": {"TimeShowStartPeriodInfo": 2.5}})", errors);
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list here.
  ASSERT_TRUE(errors.Empty()) << errors.Messages().front();
  EXPECT_FLOAT_EQ(s.timeShowStartPeriodInfo, 2.5f);
  // This field belongs to the game's defaults: naming one field of "Hud" must not reset its
  // neighbours.
  EXPECT_FLOAT_EQ(s.timeShowStartInvasionInfo, 1.5f);
  EXPECT_EQ(s.builVersionPrefixString, "ver.");
  EXPECT_EQ(s.poolSize, 15);
  // The number is put into the collecting text, while the upgrade text has no place for it and
  // ignores the same 10.
  EXPECT_EQ(s.TutorialText(TutorialType::CollectResource, 10), "收集 10");
  EXPECT_EQ(s.TutorialText(TutorialType::Upgrade, 10), "升级城堡");
}

TEST(ScreensStorageTest, TheIndicatorsLookComesFromItsSection) {
  Common::AssetErrors errors;
  const ScreensStorage s = Read(R"({"Indicator": {"ArrowColor": "#FF0000", "BadgeSize": 120,
                                                  "MarginLeft": 10, "ShowOnScreen": true}})",
                                errors);
  ASSERT_TRUE(errors.Empty()) << errors.Messages().front();
  // Untouched fields are compared with a default-constructed storage, so a changed default margin
  // does not break this test.
  const ScreensStorage defaults;
  // A colour written with six digits comes out fully opaque, with alpha 1.
  EXPECT_EQ(s.indicator.arrowColor, (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(s.indicator.badgeSize, 120);
  EXPECT_FLOAT_EQ(s.indicator.margins.left, 10);
  EXPECT_FLOAT_EQ(s.indicator.margins.right, defaults.indicator.margins.right);
  EXPECT_TRUE(s.indicator.showOnScreen);
  EXPECT_EQ(s.indicator.arrowIcon, "pointer");
  EXPECT_EQ(s.indicator.markers, defaults.indicator.markers);
}

TEST(ScreensStorageTest, AMisspeltFieldOrAValueOutOfRangeIsReportedWithItsPlace) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each text holds one mistake: an unknown field, a value of the wrong type or length, or a
  // number out of range. The second string must appear in the first message reported.
  const Case cases[] = {
      {R"({"Hud": {"FillDelai": 0.1}})", "FillDelai"},
      {R"({"Splash": {"PoolSize": -1}})", "PoolSize"},
      // The texts live in the language tables.
      {R"({"Result": {"PlayAgain": "再玩一次"}})", "unknown field \"PlayAgain\""},
      {R"({"Tutorial": {"Upgrade": "升级城堡"}})", "unknown field \"Upgrade\""},
      {R"({"Hud": {"ReloadGradient": ["#FF0000"]}})",
       "\"ReloadGradient\" wants two colours: empty gauge, full gauge"},
      {R"({"Hud": {"BannerStartScale": 1.5}})", "BannerStartScale"},
      {R"({"Promo": {"FillingTime": 601}})", "FillingTime"},
      {R"({"Result": {"InteractDelay": -1}})", "InteractDelay"},
      {R"({"Splash": {"Rise": 101}})", "Rise"},
      {R"({"Counters": {"NormalPositionX": -1}})", "NormalPositionX"},
      {R"({"Indicator": {"ArrowIcon": ""}})", "ArrowIcon"},
      {R"({"Indicator": {"BadgeSize": 0}})", "BadgeSize"},
      {R"({"Indicator": {"MarginTop": -5}})", "MarginTop"},
      {R"({"Indicator": {"ShowOnScreen": "yes"}})", "ShowOnScreen"},
  };
  for (const Case& c : cases) {
    // Errors are fresh for each case, since front() would otherwise keep returning the message of
    // the first one.
    Common::AssetErrors errors;
    Read(c.text, errors);
    // This has to be an ASSERT: the next check calls front(), which is undefined on an empty list.
    ASSERT_FALSE(errors.Empty()) << c.text;
    EXPECT_NE(errors.Messages().front().find(c.mentions), std::string::npos)
        << errors.Messages().front();
  }
}

TEST(ScreensStorageTest, TheShippedScreensLoadWithTheGame) {
  Common::GameContent content;
  Common::AssetErrors errors;
  ASSERT_TRUE(Common::GameContent::Load(HEXHOLD_ASSET_DIR, content, errors))
      << errors.Messages().front();
  EXPECT_EQ(content.screens.TutorialText(TutorialType::OpenHex, 0), "骑进发光的地块，用金币打开它");
  // UseLanguage replaces the texts inside the loaded content, so the same screens object is read
  // again after each switch. The version prefix stays "ver." in English, and switching back
  // restores the Chinese texts.
  content.UseLanguage(Common::Language::English);
  EXPECT_EQ(content.screens.TutorialText(TutorialType::SaleOfResources, 20),
            "Sell 20 at the market");
  EXPECT_EQ(content.screens.playAgainText, "Play again");
  EXPECT_EQ(content.screens.builVersionPrefixString, "ver.");
  content.UseLanguage(Common::Language::Chinese);
  EXPECT_EQ(content.screens.playAgainText, "再玩一次");
}

}  // namespace
