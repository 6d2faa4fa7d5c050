/*
 * Runs whole games on tiny islands and checks how the world controller moves through level start,
 * tutorial, period and invasion, and what it keeps about tiles, portals and enemies. Probes and
 * journals listen on the shared channels, so they are created before the game starts in order to
 * catch its first events. Frames are then stepped by hand, and the tests compare event order, day
 * count and analytics reports. Further tests cover the enemy registry, the search for the nearest
 * tile for sale, and the matching of saved tile records to the island.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "game/production/MarketController.h"
#include "game/world/PortalController.h"
#include "game/world/WorldController.h"
#include "tests/support/TestIsland.h"

namespace {

using Common::GameManager;
using Environment::WorldController;
using testisland::ChannelProbe;
using testisland::EnemyKind;
using testisland::HexState;
using testisland::HexType;
using testisland::LifecycleJournal;
using testisland::TestEnemy;
using testisland::TestGame;
using testisland::Tile;

// The portal is open from the start, so invasions have a place to spawn. Tile (2, 0) stays hidden
// until its activator (1, 0) is opened.
std::vector<Environment::IslandTile> PortalIsland() {
  return {Tile({0, 0}, HexType::Castle, HexState::Open),
          Tile({3, 0}, HexType::Portal, HexState::Open),
          Tile({1, 0}, HexType::None, HexState::Available, 10),
          Tile({2, 0}, HexType::None, HexState::Hidden, 20, {1, 0})};
}

Common::GameBaseParameters Timing(float period, float invasion, float base = 3, float min = 0.2f) {
  Common::GameBaseParameters parameters;
  parameters.PeriodDuration = period;
  parameters.InvasionDuration = invasion;
  parameters.BaseTimeBetweenEnemies = base;
  parameters.MinimumTimeBetweenEnemies = min;
  return parameters;
}

TEST(WorldControllerTest, TheSpawnIntervalShrinksByATenthASecondADayDownToTheMinimum) {
  const Common::GameBaseParameters defaults;
  const std::pair<int, float> cases[] = {{0, 3.0f}, {1, 2.9f}, {10, 2.0f}, {28, 0.2f}, {40, 0.2f}};
  for (const auto& [days, interval] : cases) {
    EXPECT_NEAR(WorldController::SpawnInterval(defaults, days), interval, 1e-5f) << days;
  }
}

// A timer at 0 is not yet past a length of 0, so the first frame still counts as a period step and
// reports (0, 0). The invasion follows one frame later, without a second progress report. Other
// tests use a zero period to reach the invasion with a single step.
TEST(WorldControllerTest, APeriodOfZeroReportsOnceAndTheInvasionStartsTheNextFrame) {
  TestGame game(PortalIsland());
  game.SetParameters(Timing(0, 10));
  ChannelProbe<float, float> progress(WorldController::PeriodProgress);
  ChannelProbe<> invasion(GameManager::StartInvasionAction);
  game.Start();
  ASSERT_EQ(progress.Count(), 1u);
  EXPECT_EQ(progress.calls[0], std::make_tuple(0.0f, 0.0f));
  EXPECT_EQ(invasion.Count(), 0u);
  game.Step();
  EXPECT_EQ(invasion.Count(), 1u);
  EXPECT_EQ(progress.Count(), 1u);
  EXPECT_TRUE(game.World().InvasionRunning());
}

TEST(WorldControllerTest, ADayRunsItsPeriodThenItsInvasionThenTheNextPeriodInTheSameFrame) {
  LifecycleJournal journal;
  TestGame game(PortalIsland());
  game.dt = 0.0625f;  // exact in binary, so the timers land on the durations
  game.SetParameters(Timing(1.0f, 0.5f));
  ChannelProbe<float, float> invasionProgress(WorldController::InvasionProgress);
  game.Start();  // frame 1: period step at 0
  // Drops the events of the start, so the later comparisons see only what the day itself raises.
  journal.events.clear();
  game.Step(16);  // timer 1.0 <= 1.0 still reports
  EXPECT_TRUE(journal.events.empty());
  game.Step();  // 1.0625 > 1.0: invasion starts, its first step in this frame
  EXPECT_EQ(journal.events, (std::vector<std::string>{"StartInvasion"}));
  ASSERT_EQ(invasionProgress.Count(), 1u);
  EXPECT_EQ(std::get<0>(invasionProgress.calls[0]), 0.0f);
  EXPECT_EQ(game.GetPlayer().SurvivalDays(), 1);
  // Seven frames bring the invasion timer to 7 × 0.0625 = 0.4375, still short of 0.5. The two ends
  // differ: a period whose timer equals its length runs on for a frame, while the invasion ends on
  // reaching its length.
  game.Step(7);
  EXPECT_EQ(journal.events.size(), 1u);
  game.Step();  // the eighth frame finds 0.5 and ends the invasion
  EXPECT_EQ(journal.events,
            (std::vector<std::string>{"StartInvasion", "FinishInvasion", "StartPeriod"}));
  EXPECT_EQ(game.GetPlayer().SurvivalDays(), 2);
  EXPECT_TRUE(game.World().PeriodRunning());
  EXPECT_FALSE(game.World().InvasionRunning());
  // The report carries the day just won, 1, although the player's count already stands at 2. Its
  // time is cut to whole seconds: 25 frames of 0.0625 s make 1.5625, reported as 1.
  const auto& last = game.analytics.Events().back();
  EXPECT_EQ(last.name, "level_finish");
  EXPECT_EQ(last.Text("result"), "win");
  EXPECT_EQ(last.Text("level_number"), "1");
  EXPECT_EQ(last.Text("game_mode"), "normal");
  EXPECT_EQ(last.Text("time"), "1");  // 1.5625 s of real time since the period began
}

// The timers add up many small frames: each ends in the first frame past its length, as the sum
// of the frames in full precision says (a float sum is five frames late here, and at the
// smallest frames the command line allows it stops growing and a long day never ends).
TEST(WorldControllerTest, PeriodAndInvasionEndInTheFirstFramePastTheirLength) {
  struct Case {
    const char* timer;
    float period;
    float invasion;
    int frames;  // from the frame the timer starts in to the one its end is seen in
  };
  // Each row isolates one timer. The long invasion of 1000 s cannot end within the frames run, and
  // the zero period lets the invasion start after one extra step. After 29999 frames about 29.999
  // s have passed, so the 30000th is the first to pass 30.
  const Case cases[] = {{"period", 30, 1000, 30000}, {"invasion", 0, 30, 30000}};
  for (const Case& c : cases) {
    LifecycleJournal journal;
    TestGame game(PortalIsland());
    game.dt = 0.001f;  // a little over a millisecond as a float: 30 s end after 30000 frames
    game.SetParameters(Timing(c.period, c.invasion));
    game.Start();
    const std::string end = c.period > 0 ? "StartInvasion" : "FinishInvasion";
    if (c.period == 0) {
      game.Step();  // the invasion starts
    }
    int frames = 0;
    // The limit of 31000 frames lets a timer that never ends fail the count below instead of
    // hanging the test.
    while (std::find(journal.events.begin(), journal.events.end(), end) == journal.events.end() &&
           frames < 31000) {
      game.Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.timer;
  }
}

// The base of 0.2 lies below the minimum of 0.25, so the minimum sets the interval. The frame
// length is exact in binary, which makes the timer hit 0.25 precisely and shows that equality does
// not spawn.
TEST(WorldControllerTest, TheFirstEnemySpawnsInTheFirstFrameThatBeginsPastTheInterval) {
  TestGame game(PortalIsland());
  game.dt = 0.0625f;
  // Interval 0.25 (the minimum). Frames begin with 0, 0.0625, ..., 0.25, 0.3125 seconds.
  game.SetParameters(Timing(0, 100, 0.2f, 0.25f));
  game.SetEnemies({EnemyKind(Enemy::EnemyType::Lizard, "Lizard")});
  game.Start();
  game.Step();  // invasion starts, spawn timer 0
  int frames = 0;
  while (game.World().EnemyCount() == 0 && frames < 20) {
    game.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 5);  // the frame that begins at 0.3125: 0.25 is not past the interval
  auto* enemy = game.World().GetNearestEnemy({0, 0, 0}, 1000);
  ASSERT_NE(enemy, nullptr);
  // A spawned enemy stands at its portal's spawn point and hangs under the world's container for
  // enemies.
  EXPECT_EQ(enemy->Owner().Position(), game.Hex({3, 0}).portalController->SpawnPoint());
  EXPECT_EQ(enemy->Owner().Parent(), game.World().enemiesContainer.Get());
  // The cast relies on the enemy kind registered above producing TestEnemy objects.
  EXPECT_FLOAT_EQ(static_cast<TestEnemy*>(enemy)->difficulty, 1.0f);
}

// Forty frames pass many spawn intervals of at most 0.3 s, yet the reason is logged once and not
// at every attempt. Exactly one captured line carries the game time.
TEST(WorldControllerTest, WithoutEnemyKindsOrOpenPortalsAnInvasionSpawnsNothing) {
  struct Case {
    const char* what;
    bool kinds;
    HexState portal;
    const char* message;
  };
  const Case cases[] = {{"no kinds", false, HexState::Open, "the enemy catalogue is empty"},
                        {"no portal", true, HexState::Hidden, "no enemy portal is open"}};
  for (const Case& c : cases) {
    TestGame game(
        {Tile({0, 0}, HexType::Castle, HexState::Open), Tile({3, 0}, HexType::Portal, c.portal)});
    game.SetParameters(Timing(0, 10, 0.3f, 0.2f));
    if (c.kinds) {
      game.SetEnemies({EnemyKind(Enemy::EnemyType::Lizard, "Lizard")});
    }
    engine::LogCapture log;
    game.Start();
    game.Step(40);
    EXPECT_EQ(game.World().EnemyCount(), 0u) << c.what;
    EXPECT_EQ(log.Count(c.message), 1u) << c.what;
    EXPECT_EQ(log.Count("[game time "), 1u) << c.what;
  }
}

// Puts enemies into the registry by hand, at chosen places, so that searches and damage can be
// checked without waiting for a portal to spawn. Each test gets its own started game.
class EnemyRegistryTest : public testing::Test {
 protected:
  TestEnemy& Place(glm::vec3 at, bool inited = true) {
    engine::SceneObject& object = game.scene.CreateObject("enemy");
    object.SetPosition(at);
    auto& enemy = object.AddComponent<TestEnemy>();
    game.World().AddEnemy(enemy);
    // Set after AddEnemy, because registration initialises the enemy and must not overwrite the
    // state the test asked for.
    enemy.inited = inited;
    return enemy;
  }

  void SetUp() override { game.Start(); }
  TestGame game{PortalIsland()};
};

TEST_F(EnemyRegistryTest, TheNearestEnemyMustBeTargetableAndWithinTheRangeInclusive) {
  Place({5, 0, 0});
  EXPECT_NE(game.World().GetNearestEnemy({0, 0, 0}, 5.0f), nullptr);
  // The enemy is exactly 5 away, so a range of 5 finds it and 4.99 does not. Moving the searcher
  // by 0.01 makes the distance 5.01 and loses it again.
  EXPECT_EQ(game.World().GetNearestEnemy({0, 0, 0}, 4.99f), nullptr);
  EXPECT_EQ(game.World().GetNearestEnemy({-0.01f, 0, 0}, 5.0f), nullptr);

  // At distance 1 this enemy would win every search, but one that is not initialised cannot be
  // targeted.
  TestEnemy& spawning = Place({1, 0, 0}, /*inited=*/false);
  EXPECT_NE(game.World().GetNearestEnemy({0, 0, 0}, 5.0f), &spawning);
  TestEnemy& tie = Place({0, 0, 5});
  EXPECT_NE(game.World().GetNearestEnemy({0, 0, 0}, 10.0f), &tie);  // ties keep the earlier
  // An infinite range is valid input and finds the same enemy as the exact range.
  EXPECT_EQ(game.World().GetNearestEnemy({0, 0, 0}, std::numeric_limits<float>::infinity()),
            game.World().GetNearestEnemy({0, 0, 0}, 5.0f));
}

TEST_F(EnemyRegistryTest, DamageReachesOnlyRegisteredEnemiesAndAKillingBlowLeavesTheRegistry) {
  TestEnemy& enemy = Place({2, 0, 0});
  engine::SceneObject& stranger = game.scene.CreateObject("stranger");
  auto& outsider = stranger.AddComponent<TestEnemy>();
  // The stranger carries an enemy component but was never registered. Damage of 50 would kill it,
  // so its untouched 10 points show that the call was ignored.
  game.World().DamageEnemy(stranger, 50);
  EXPECT_EQ(outsider.hp, 10);

  game.World().DamageEnemy(enemy.Owner(), 4);
  EXPECT_EQ(enemy.hp, 6);
  // The enemy has 10 - 4 = 6 points left, so this blow takes it to 0. The count drops at once,
  // before another frame runs.
  game.World().DamageEnemy(enemy.Owner(), 6);
  EXPECT_EQ(game.World().EnemyCount(), 0u);
  game.Step();
  EXPECT_EQ(game.World().GetNearestEnemy({0, 0, 0}, 100), nullptr);
}

// A second registration does not add an entry that searches and counts would see twice, but it
// does run the initialisation again.
TEST_F(EnemyRegistryTest, RegisteringAnEnemyTwiceKeepsOneEntryAndInitialisesItAgain) {
  TestEnemy& guard = Place({2, 0, 0});
  game.World().AddEnemy(guard);
  EXPECT_EQ(game.World().EnemyCount(), 1u);
  EXPECT_EQ(guard.inits, 2);
}

TEST_F(EnemyRegistryTest, AnEnemyDestroyedWithoutTellingTheWorldIsNeverATarget) {
  TestEnemy& gone = Place({1, 0, 0});
  Place({4, 0, 0});
  // The object goes away without any call to the world, so the search itself must pass over the
  // dead entry. The farther enemy at 4 is then the answer.
  game.scene.Destroy(gone.Owner());
  game.Step();
  auto* nearest = game.World().GetNearestEnemy({0, 0, 0}, 100);
  ASSERT_NE(nearest, nullptr);
  EXPECT_FLOAT_EQ(nearest->Owner().Position().x, 4.0f);
}

// Both tiles for sale are equally far from the origin, so the one listed first wins. From (-2, 0,
// 0) the other is closer. The hidden tile never counts, which is why nothing is left once both are
// opened.
TEST(WorldControllerTest, TheNearestAvailableTileIsTheEarliestOfTheClosest) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10),
                 Tile({-1, 0}, HexType::None, HexState::Available, 10),
                 Tile({0, 2}, HexType::None, HexState::Hidden, 10)});
  game.Start();
  auto& world = game.World();
  EXPECT_EQ(world.GetNearestAvailableHex({0, 0, 0}), game.Hex({1, 0}).OpenImage.Get());
  EXPECT_EQ(world.GetNearestAvailableHex({-2, 0, 0}), game.Hex({-1, 0}).OpenImage.Get());
  game.Hex({1, 0}).OpenHex();
  game.Hex({-1, 0}).OpenHex();
  EXPECT_EQ(world.GetNearestAvailableHex({0, 0, 0}), nullptr);
}

TEST(WorldControllerTest, TheNearestAvailableTileFollowsStatesSetOnRecordsAndRecordsSwapped) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Hidden, 10),
                 Tile({-3, 0}, HexType::None, HexState::Available, 10)});
  game.Start();
  auto& world = game.World();
  EXPECT_EQ(world.GetNearestAvailableHex({0, 0, 0}), game.Hex({-3, 0}).OpenImage.Get());
  // The state is written on the record directly, without going through the tile's opening. The
  // search must still see it, so it cannot rely on a list made at the start.
  game.Hex({1, 0}).ConcreteHex()->SetHexState(HexState::Available);
  EXPECT_EQ(world.GetNearestAvailableHex({0, 0, 0}), game.Hex({1, 0}).OpenImage.Get());
  // A copy is hidden and then swapped in, so the tile's old record still says available. A search
  // that held on to old records would return this tile.
  auto hidden = std::make_shared<Common::Hex>(*game.Hex({1, 0}).ConcreteHex());
  hidden->SetHexState(HexState::Hidden);
  game.Hex({1, 0}).SetConcreteHex(hidden);
  game.Hex({-3, 0}).SetConcreteHex(hidden->Clone());
  EXPECT_EQ(world.GetNearestAvailableHex({0, 0, 0}), nullptr);
}

// Stored level, price and stockpile replace what the island's tile says: the price becomes 4 where
// the tile had 10. The save has to be in the store before the start, which is when it is matched
// to the island.
TEST(WorldControllerTest, ASavedRecordWinsOverTheTileAndUnknownOrMissingRecordsAreHandled) {
  TestGame game(PortalIsland());
  // The stored game: tile (1, 0) half paid and upgraded; a tile that is no longer on the island.
  game.store.Set(
      "_playerSave",
      R"({"<Hexs>k__BackingField":[)"
      R"({"<GetHexState>k__BackingField":2,"<GetHexPosition>k__BackingField":{"x":1,"y":0},)"
      R"("<GetHexType>k__BackingField":0,"<GetHexLevel>k__BackingField":3,)"
      R"("<ZonePrice>k__BackingField":4,"<ZoneStockpile>k__BackingField":7},)"
      R"({"<GetHexState>k__BackingField":3,"<GetHexPosition>k__BackingField":{"x":8,"y":8},)"
      R"("<GetHexType>k__BackingField":0,"<GetHexLevel>k__BackingField":0,)"
      R"("<ZonePrice>k__BackingField":0,"<ZoneStockpile>k__BackingField":0}]})");
  engine::LogCapture log;
  game.Start();
  const auto& record = *game.Hex({1, 0}).ConcreteHex();
  EXPECT_EQ(record.GetHexLevel(), 3);
  EXPECT_EQ(record.ZonePrice(), 4);
  EXPECT_EQ(record.ZoneStockpile(), 7);
  EXPECT_EQ(log.Count("the saved tile (8, 8) is not on the island"), 1u);
  // The list keeps the stored records first, in their stored order, including the one for (8, 8),
  // and then adds the three tiles without a record. The castle, first of those, therefore sits at
  // index 2. Entries are the same objects the tiles use, so a change on a tile shows in the
  // player's data.
  auto& hexs = game.GetPlayer().Hexs();
  ASSERT_EQ(hexs.size(), 5u);  // both stored records kept, the three other tiles appended
  EXPECT_EQ(hexs[0], game.Hex({1, 0}).ConcreteHex());
  EXPECT_EQ(hexs[2], game.Hex({0, 0}).ConcreteHex());
}

// The tower on the same coordinate is dropped, so two tiles remain and index 1 belongs to the
// first one given.
TEST(WorldControllerTest, TheFirstTileRegisteredForACoordinateWins) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Open),
                 Tile({1, 0}, HexType::Tower, HexState::Open)});
  game.Start();
  EXPECT_EQ(game.World().HexCount(), 2u);
  EXPECT_EQ(game.Hex({1, 0}).ConcreteHex()->GetHexType(), HexType::None);
  EXPECT_EQ(game.World().HexAt(1), &game.Hex({1, 0}));
}

TEST(WorldControllerTest, OffTheMapCoordinatesAreReportedAndYieldNothing) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Hidden, 10, {5, 5})});
  ChannelProbe<> errors(GameManager::LoadingWorldError);
  game.Start();
  // Building the island asks twice: turning the contact point, checking the activator.
  EXPECT_EQ(errors.Count(), 2u);
  EXPECT_EQ(game.State({1, 0}), HexState::Hidden);
  // An unknown coordinate raises the error and yields the origin, so a caller cannot tell it from
  // the real centre of tile (0, 0) by the value alone.
  EXPECT_EQ(game.World().GetHexPosition({7, 7}), glm::vec3(0, 0, 0));
  EXPECT_EQ(errors.Count(), 3u);
  ChannelProbe<> opened(Common::Hex::OpenHexAction);
  // Opening an unknown tile does nothing and, unlike asking for its position, raises no error.
  game.World().TryOpenHex({7, 7});
  game.World().TryOpenHex({0, 0});  // open already
  EXPECT_EQ(opened.Count(), 0u);
  EXPECT_EQ(errors.Count(), 3u);
}

// Covers the ways a day can begin: through the tutorial, directly, or through an open market that
// prepares the day first.
class DayStartTest : public testing::Test {
 protected:
  // A market tile; an open one runs its market, which prepares the day and starts it.
  static std::vector<Environment::IslandTile> MarketIsland(HexState market) {
    return {Tile({0, 0}, HexType::Castle, HexState::Open),
            Tile({1, 0}, HexType::Market, market, 10)};
  }
};

TEST_F(DayStartTest, EachLevelStartPathRaisesItsChannelAndReportsOnce) {
  struct Case {
    const char* what;
    HexState market;
    bool marketListens;
    bool tutorial;
    std::vector<std::string> events;
    const char* mode;  // of the level_start report; "" for none
  };
  // Each row lists the events expected from the level start onwards. A day is prepared only when a
  // market is open and running. With the market disabled the world starts the period itself, so a
  // day never waits for a listener that is not there.
  const Case cases[] = {
      // The tutorial's step is the market still to open, so the tutorial goes on.
      {"tutorial", HexState::Available, true, true, {"LevelStart", "StartTutorial"}, "tutorial"},
      {"no market", HexState::Available, true, false, {"LevelStart", "StartPeriod"}, "normal"},
      {"market",
       HexState::Open,
       true,
       false,
       {"LevelStart", "PreparePeriod", "StartPeriod"},
       "normal"},  // reported by the market
      {"market that nobody runs",
       HexState::Open,
       false,
       false,
       {"LevelStart", "StartPeriod"},
       "normal"},
  };
  for (const Case& c : cases) {
    // The journal must not listen for the day's preparation where nobody runs the market.
    LifecycleJournal journal(/*watchPrepare=*/c.marketListens);
    TestGame game(MarketIsland(c.market));
    if (c.tutorial) {
      game.SetTutorial({UserInterface::TutorialStep(UserInterface::TutorialType::OpenHex, {1, 0},
                                                    Common::ResourceType::None, 0)});
    }
    // Build and first step are separate here, so the market can be disabled before it takes part
    // in the level start.
    game.Build();
    if (!c.marketListens) {
      game.scene.FindComponent<Market::MarketController>()->SetEnabled(false);
    }
    game.Step();
    // Cuts off whatever was raised before the level start. If that event never came, the list is
    // empty and the comparison fails.
    std::vector<std::string> fromLevelStart(
        std::find(journal.events.begin(), journal.events.end(), "LevelStart"),
        journal.events.end());
    EXPECT_EQ(fromLevelStart, c.events) << c.what;
    size_t reports = 0;
    for (const auto& event : game.analytics.Events()) {
      if (event.name == "level_start") {
        ++reports;
        EXPECT_EQ(event.Text("game_mode"), c.mode) << c.what;
        EXPECT_EQ(event.Text("level_number"), "1") << c.what;
      }
    }
    EXPECT_EQ(reports, std::string(c.mode).empty() ? 0u : 1u) << c.what;
  }
}

TEST_F(DayStartTest, TheTutorialsEndReportsResetsTheDaysAndStartsTheDay) {
  TestGame game(MarketIsland(HexState::Available));
  game.SetTutorial({UserInterface::TutorialStep(UserInterface::TutorialType::OpenHex, {1, 0},
                                                Common::ResourceType::None, 0)});
  game.Start();
  // Raises the day count to 2, so that the reset to 1 at the tutorial's end can be seen. The
  // report still says level 2, which means it is made with the count from before the reset.
  game.GetPlayer().FinishPeriod();
  game.Step(30);  // 3 s of tutorial
  ASSERT_FALSE(game.World().PeriodRunning());
  game.GetPlayer().FinishTutorialStep();
  UserInterface::TutorialSystem::FinishAllTutorialAction.Raise();
  EXPECT_EQ(game.GetPlayer().SurvivalDays(), 1);
  EXPECT_TRUE(game.World().PeriodRunning());
  const auto& report = game.analytics.Events().back();
  EXPECT_EQ(report.name, "level_finish");
  EXPECT_EQ(report.Text("game_mode"), "tutorial");
  EXPECT_EQ(report.Text("level_number"), "2");
  EXPECT_EQ(report.Text("time"), "3");
}

// The tutorial's end arrives while the level start is still being raised. Both could start a day,
// so the test counts the starts and allows only one.
TEST_F(DayStartTest, ATutorialFinishedInsideTheLevelStartStartsTheDayOnce) {
  // A stand-in tutorial that finds its last step done at level start, subscribed before the world.
  struct SatisfiedTutorial {
    explicit SatisfiedTutorial(TestGame& g) : game(g) {
      GameManager::LevelStartAction.Subscribe<&SatisfiedTutorial::React>(this);
    }
    ~SatisfiedTutorial() {
      // The channel outlives this object, so it must not keep a pointer to it after the test.
      GameManager::LevelStartAction.Unsubscribe<&SatisfiedTutorial::React>(this);
    }
    void React() {
      game.GetPlayer().FinishTutorialStep();
      UserInterface::TutorialSystem::FinishAllTutorialAction.Raise();
    }
    TestGame& game;
  };
  LifecycleJournal journal;
  TestGame game(MarketIsland(HexState::Available));
  game.SetTutorial({UserInterface::TutorialStep(UserInterface::TutorialType::OpenHex, {1, 0},
                                                Common::ResourceType::None, 0)});
  // Created before the start so that it subscribes ahead of the world. Being declared after the
  // game, it is also destroyed first, while its reference is still valid.
  SatisfiedTutorial tutorial(game);
  game.Start();
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "StartPeriod"), 1);
}

// The count is raised twice to 3 before the fall. When the report is sent the player has already
// been replaced and stands at day 1, so the world has to use a number it kept from the lost run.
TEST(WorldControllerTest, AFallReportsALossOfTheDaysSurvivedAndStopsOnlyTheInvasion) {
  TestGame game(PortalIsland());
  game.SetParameters(Timing(0, 100));
  game.Start();
  game.GetPlayer().FinishPeriod();
  game.GetPlayer().FinishPeriod();  // day 3
  game.Step();
  ASSERT_TRUE(game.World().InvasionRunning());
  GameManager::GameFallAction.Raise();
  EXPECT_FALSE(game.World().InvasionRunning());
  ASSERT_EQ(game.GetPlayer().SurvivalDays(), 1) << "the game manager made a new player first";
  const auto& report = game.analytics.Events().back();
  EXPECT_EQ(report.Text("result"), "lose");
  EXPECT_EQ(report.Text("game_mode"), "normal");
  EXPECT_EQ(report.Text("level_number"), "3") << "the lost run's days, not the new player's";
}

TEST(WorldControllerTest, APortalOfTheLastGameClosedInTheNewOneSpawnsNoEnemy) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({3, 0}, HexType::Portal, HexState::Available, 10)});
  game.SetEnemies({EnemyKind(Enemy::EnemyType::Lizard, "Lizard")});
  game.SetParameters(Timing(0, 100, 0.3f, 0.2f));
  game.Start();
  game.Hex({3, 0}).OpenHex();
  ASSERT_EQ(game.World().PortalCount(), 1u);
  // The fall and the following load put a new player's records under the same tiles. The portal
  // tile is for sale again there, so its portal must leave the world's list.
  GameManager::GameFallAction.Raise();
  GameManager::PlayerLoadedAction.Raise();
  EXPECT_EQ(game.World().PortalCount(), 0u);
  // Thirty frames of 0.1 s cover 3 s, far more than the spawn interval of at most 0.3 s, so a
  // portal left in the list would have time to show itself.
  game.Step(30);
  EXPECT_EQ(game.World().EnemyCount(), 0u);
}

}  // namespace
