/*
 * Pins down the numbers that the game's balance data yields: upgrade prices, the castle rule for
 * upgrades, the lookup of a building's record, grade colours and default parameters. Prices are
 * checked twice, once as a free function over a table of cases and once through a default
 * BuildingSettings record. The other tests fill small records by hand and query them directly, so
 * no test relies on state left by another.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/GameStorage.h"

namespace {

using Common::BuildingSettings;
using Common::GameStorage;
using Environment::HexType;

struct PriceCase {
  int basePrice;
  float factor;
  int level;
  int expected;
};

class UpgradePriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(UpgradePriceTest, TruncatesTheSinglePrecisionCurve) {
  const PriceCase& c = GetParam();
  EXPECT_EQ(Common::UpgradePrice(c.basePrice, c.factor, c.level), c.expected);
}

// The expected prices follow basePrice * level^factor, cut towards zero: 100 * 2^1.3 is about
// 246.2 and gives 246, while 100 * 6^1.2 is about 858.6 and gives 858, where rounding would give
// 859.
INSTANTIATE_TEST_SUITE_P(
    Buildings, UpgradePriceTest,
    ::testing::Values(
        // Castle and tower defaults.
        PriceCase{100, 1.3f, 1, 100}, PriceCase{100, 1.3f, 2, 246}, PriceCase{100, 1.3f, 3, 417},
        // Factory defaults.
        PriceCase{100, 1.2f, 1, 100}, PriceCase{100, 1.2f, 2, 229}, PriceCase{100, 1.2f, 3, 373},
        PriceCase{100, 1.2f, 4, 527}, PriceCase{100, 1.2f, 5, 689}, PriceCase{100, 1.2f, 6, 858},
        // Level 0 costs nothing; a price past the int range holds at its end: 2^31 (the
        // largest int as a float) is past it, the float just below it is not.
        PriceCase{100, 1.3f, 0, 0},
        PriceCase{std::numeric_limits<int>::max(), 2.0f, 1000, std::numeric_limits<int>::max()},
        PriceCase{std::numeric_limits<int>::max(), 1.0f, 1, std::numeric_limits<int>::max()},
        PriceCase{2147483520, 1.0f, 1, 2147483520},
        PriceCase{-std::numeric_limits<int>::max(), 2.0f, 1000, std::numeric_limits<int>::min()},
        PriceCase{std::numeric_limits<int>::min(), 1.0f, 1, std::numeric_limits<int>::min()},
        // A curve without a value (a negative level to a fraction, no factor) costs nothing.
        PriceCase{100, 1.5f, -1, 0},
        PriceCase{100, std::numeric_limits<float>::quiet_NaN(), 2, 0}));

TEST(BuildingSettingsTest, DefaultRecordMatchesTheCastleCurve) {
  const BuildingSettings settings;
  EXPECT_EQ(settings.UpgradePrice(1), 100);
  EXPECT_EQ(settings.UpgradePrice(2), 246);
  EXPECT_EQ(settings.UpgradePrice(3), 417);
}

TEST(BuildingSettingsTest, CastleMustBeAheadByTheDependency) {
  BuildingSettings settings;
  // The second argument must reach the first plus the dependency: with 1, a building at level 2
  // needs a castle at 3; with 0, a castle at 2 is enough.
  settings.CastleDependency = 1;
  EXPECT_FALSE(settings.CastleAllowsUpgrade(2, 2));
  EXPECT_TRUE(settings.CastleAllowsUpgrade(2, 3));
  settings.CastleDependency = 0;
  EXPECT_TRUE(settings.CastleAllowsUpgrade(2, 2));
}

TEST(GameStorageTest, FirstEntryOfAKindWinsAndMissingKindIsNull) {
  BuildingSettings first;
  first.BuildingType = HexType::Tower;
  first.BaseUpgradePrice = 50;
  BuildingSettings second = first;
  second.BaseUpgradePrice = 70;
  BuildingSettings castle;
  castle.BuildingType = HexType::Castle;
  const GameStorage storage({}, {castle, first, second});

  const BuildingSettings* tower = storage.GetConcreteBuildingSettings(HexType::Tower);
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->BaseUpgradePrice, 50);
  // Comparing addresses shows that the lookup returns a pointer into the storage's own list, not
  // to a copy, so the pointer must not outlive the storage.
  EXPECT_EQ(storage.GetConcreteBuildingSettings(HexType::Castle),
            &storage.BuildingSettingsList()[0]);
  EXPECT_EQ(storage.GetConcreteBuildingSettings(HexType::Market), nullptr);
}

TEST(GameBaseParametersTest, GradeColourWrapsByLevel) {
  Common::GameBaseParameters parameters;
  EXPECT_EQ(parameters.GradeColor(3), engine::Color::White());  // empty list does not crash
  parameters.GradeColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  EXPECT_EQ(parameters.GradeColor(4), parameters.GradeColors[1]);
  EXPECT_EQ(parameters.GradeColor(0), parameters.GradeColors[0]);
  // In C++ -1 % 3 is -1, which would index before the list, so the wrap has to lift negative
  // levels: -1 becomes 2, just as 4 becomes 1 above.
  EXPECT_EQ(parameters.GradeColor(-1), parameters.GradeColors[2]);
}

TEST(GameBaseParametersTest, NewRecordHasTheDocumentedDefaults) {
  const Common::GameBaseParameters p;
  EXPECT_EQ(p.CoastBaseResource, 1);
  EXPECT_EQ(p.CoastBonusResource, 3);
  EXPECT_FLOAT_EQ(p.PeriodDuration, 180.0f);
  EXPECT_FLOAT_EQ(p.InvasionDuration, 60.0f);
  EXPECT_FLOAT_EQ(p.BaseTimeBetweenEnemies, 3.0f);
  EXPECT_FLOAT_EQ(p.MinimumTimeBetweenEnemies, 0.2f);
  EXPECT_TRUE(p.GradeColors.empty());
  EXPECT_EQ(p.ReRateUsDelta, 259200);
  EXPECT_EQ(p.PlayerLevelToInterstitial, 2);
}

}  // namespace
