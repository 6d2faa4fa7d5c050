/*
 * Checks how a factory's settings record turns a level into capacity, workmen and price, where
 * those values stop growing, when the castle permits an upgrade, and how the storage finds a
 * record by kind.
 */
#include <gtest/gtest.h>

#include "game/production/FactorySettings.h"
#include "game/production/FactoryStorage.h"

namespace {

using Common::ResourceType;
using Factory::FactorySettings;

TEST(FactorySettingsTest, DefaultRecordFollowsTheLevelTable) {
  const FactorySettings settings;
  struct Row {
    int level, capacity, workmen, price;
  };
  // Capacity grows by 15 a level from 25. Workmen follow the level up to 5, so level 6 still has
  // 5.
  const Row rows[] = {{1, 25, 1, 100}, {2, 40, 2, 229}, {3, 55, 3, 373},
                      {4, 70, 4, 527}, {5, 85, 5, 689}, {6, 100, 5, 858}};
  for (const Row& row : rows) {
    EXPECT_EQ(settings.Capacity(row.level), row.capacity) << "level " << row.level;
    EXPECT_EQ(settings.WorkmenCount(row.level), row.workmen) << "level " << row.level;
    EXPECT_EQ(settings.UpgradePrice(row.level), row.price) << "level " << row.level;
  }
  EXPECT_EQ(settings.WorkmenCount(0), 0);
}

// Each unit of capacity is a cell in the scene: however the level and the settings multiply,
// a warehouse holds at most its shared maximum (and never wraps below zero).
TEST(FactorySettingsTest, CapacityAndWorkmenHoldAtTheirMaximum) {
  FactorySettings settings;
  // Two such amounts no longer fit in a 32-bit int, so the limit has to hold before a sum or
  // product can wrap.
  settings.AdditionalCapacity = 2000000000;
  settings.MaximumWorkmenCount = 2000000000;
  EXPECT_EQ(settings.Capacity(5), FactorySettings::kMaxCapacity);
  EXPECT_EQ(settings.Capacity(9999), FactorySettings::kMaxCapacity);
  EXPECT_EQ(settings.WorkmenCount(9999), FactorySettings::kMaxWorkmen);
}

TEST(FactorySettingsTest, UpgradeWaitsForTheCastle) {
  FactorySettings settings;  // CastleDependency 1
  // The castle has to be one level ahead: a level 1 factory waits for castle level 2.
  EXPECT_FALSE(settings.CastleAllowsUpgrade(1, 1));
  EXPECT_TRUE(settings.CastleAllowsUpgrade(1, 2));
}

TEST(FactoryStorageTest, FirstRecordOfAKindWins) {
  FactorySettings first;
  first.FactoryType = ResourceType::Stone;
  first.FactoryName = "first";
  // A copy, so both records share the kind and the name alone tells which one was found.
  FactorySettings second = first;
  second.FactoryName = "second";
  const Factory::FactoryStorage storage({first, second});
  ASSERT_NE(storage.GetConcreteFactorySettings(ResourceType::Stone), nullptr);
  EXPECT_EQ(storage.GetConcreteFactorySettings(ResourceType::Stone)->FactoryName, "first");
  EXPECT_EQ(storage.GetConcreteFactorySettings(ResourceType::Iron), nullptr);
}

}  // namespace
