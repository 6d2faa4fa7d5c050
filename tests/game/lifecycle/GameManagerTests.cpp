/*
 * Takes the game manager through start-up, saving, the castle's fall and a second game on an
 * island of three tiles. Build creates the scene and leaves it in the promo, while Start goes on
 * until the player is loaded and the first day runs. A journal keeps the order of the lifecycle
 * events, a probe keeps the panels shown, and the store's save count tells a write from no write.
 * The channels are static and shared by everything in the process, so tests raise them directly
 * and a listener has to unsubscribe before it dies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/platform/ScreenPower.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/ui/UIController.h"
#include "tests/support/TestIsland.h"

namespace {

using testisland::ChannelProbe;
using testisland::HexState;
using testisland::HexType;
using testisland::LifecycleJournal;
using testisland::TestGame;
using testisland::Tile;
using UserInterface::UIPanelType;

constexpr const char* kSaveKey = "_playerSave";

// Castle, an open field next to it and a payable tile behind the field.
std::vector<Environment::IslandTile> SmallIsland() {
  // The order is relied on below, where the player's third tile record is taken to be the one at
  // {2, 0}.
  return {Tile({0, 0}, HexType::Castle, HexState::Open),
          Tile({1, 0}, HexType::Resource, HexState::Open),
          Tile({2, 0}, HexType::None, HexState::Hidden, 40, {1, 0})};
}

// The game is only built when a test calls Build or Start, so the journal and the probe both
// listen before anything is raised, whatever their order here.
class GameManagerTest : public testing::Test {
 protected:
  LifecycleJournal journal;
  TestGame game{SmallIsland()};
  ChannelProbe<UIPanelType> panels{UserInterface::UIController::ShowUIPanelAloneAction};
};

TEST_F(GameManagerTest, TheStartUpChainRunsFromTheLoadingBarToTheFirstPeriodInOneCall) {
  // 0.35 s lies between three and four steps of 0.1 s: after 0.3 s the bar is still filling, and
  // the fourth step completes it.
  game.Build(/*promoFillingTime=*/0.35f);
  game.Step();  // the manager starts: promo panel, the tiles register
  EXPECT_EQ(journal.events, (std::vector<std::string>{"GameStart"}));
  ASSERT_EQ(panels.Count(), 1u);
  EXPECT_EQ(std::get<0>(panels.calls[0]), UIPanelType::Promo);
  EXPECT_EQ(game.World().HexCount(), 3u);
  EXPECT_FALSE(game.parts.manager->PlayerIsLoaded());

  game.Step(2);  // 0.3 s: the bar is still filling
  EXPECT_EQ(journal.events.size(), 1u);
  game.Step();  // the bar completes in this frame's tween pass
  // Five events are added within a single step, each raised by the handling of the one before, so
  // no frame ever shows a half-prepared level.
  EXPECT_EQ(journal.events, (std::vector<std::string>{"GameStart", "PlayerLoaded", "LevelPrepare",
                                                      "LevelReady", "LevelStart", "StartPeriod"}));
  EXPECT_TRUE(game.parts.manager->PlayerIsLoaded());
  EXPECT_EQ(std::get<0>(panels.calls.back()), UIPanelType::Game);
  EXPECT_TRUE(game.World().PeriodRunning());
}

TEST_F(GameManagerTest, NothingIsSavedBeforeAPlayerIsLoaded) {
  // Not a valid save, which does no harm as it is never read here; finding it unchanged at the end
  // shows that nothing wrote over it.
  game.store.Set(kSaveKey, "stored game");
  game.Build(/*promoFillingTime=*/5);
  game.Step();
  game.scene.ApplicationPause(true);
  game.scene.ApplicationPause(false);
  game.scene.ApplicationQuit();
  // The direct call is refused as well, so the rule is kept by the manager's saving itself and not
  // just by the pause and quit handlers.
  game.parts.manager->SavePlayer();
  EXPECT_EQ(game.store.SaveCount(), 0);
  EXPECT_EQ(game.store.GetString(kSaveKey), "stored game");
}

TEST_F(GameManagerTest, DestroyingTheSceneDuringThePromoWritesNothing) {
  // Lives outside the inner scope so that it can be examined after the game using it has been
  // destroyed. It has to be set in the services before Build.
  auto store = std::make_unique<engine::MemoryKeyValueStore>();
  {
    TestGame early(SmallIsland());
    early.services.keyValueStore = store.get();
    early.Build(/*promoFillingTime=*/5);
    early.Step(3);
  }
  EXPECT_EQ(store->SaveCount(), 0);
  EXPECT_FALSE(store->Has(kSaveKey));
}

TEST_F(GameManagerTest, OnceLoadedAPauseSavesAndAResumeDoesNot) {
  game.Start();
  ASSERT_TRUE(game.parts.manager->PlayerIsLoaded());
  // Starting has already saved, so the checks count from here and not from zero.
  const int before = game.store.SaveCount();

  const std::string autosaved = game.store.GetString(kSaveKey);  // the first day's start
  game.scene.ApplicationPause(false);
  EXPECT_EQ(game.store.SaveCount(), before);
  EXPECT_EQ(game.store.GetString(kSaveKey), autosaved);

  game.GetPlayer().AddResource(Common::ResourceType::Coin, 5);
  game.scene.ApplicationPause(true);
  EXPECT_EQ(game.store.SaveCount(), before + 1);
  // A new game holds 200 coins; with the 5 added, the text must contain 205.
  EXPECT_NE(game.store.GetString(kSaveKey).find("205"), std::string::npos);

  // Nothing has changed since the pause, yet quitting writes again: these two saves do not compare
  // texts as the autosave does.
  game.scene.ApplicationQuit();
  EXPECT_EQ(game.store.SaveCount(), before + 2);
}

// The days have to be recorded before the new game replaces the player, or the result would be 1.
// The count starts at 1 and each finished period adds one, so two of them make day 3. One save
// covers the whole fall.
TEST_F(GameManagerTest, AFallRecordsTheDaysWritesANewGameAndShowsTheResult) {
  game.Start();
  game.GetPlayer().FinishPeriod();
  game.GetPlayer().FinishPeriod();  // day 3
  const int before = game.store.SaveCount();

  Common::GameManager::GameFallAction.Raise();

  EXPECT_EQ(game.parts.session->Dependencies().BestResult(), 3);
  EXPECT_EQ(game.GetPlayer().SurvivalDays(), 1);
  EXPECT_EQ(game.store.SaveCount(), before + 1);
  EXPECT_NE(game.store.GetString(kSaveKey).find("\"<SurvivalDays>k__BackingField\":1"),
            std::string::npos);
  EXPECT_EQ(std::get<0>(panels.calls.back()), UIPanelType::LevelResult);
  EXPECT_FALSE(game.World().InvasionRunning());
}

TEST_F(GameManagerTest, PlayAgainRebuildsTheIslandFromTheNewGameWithoutReloading) {
  ChannelProbe<SoundManagerCode::SoundType, const SoundManagerCode::SoundManager::KeepPlaying&>
      music(SoundManagerCode::SoundManager::PlaySomeSoundContinuous);
  game.Start();
  ASSERT_EQ(music.Count(), 1u);
  EXPECT_EQ(std::get<0>(music.calls[0]), SoundManagerCode::SoundType::MainMelody);
  // The second argument is a predicate the sound manager can ask whether to keep playing; during
  // the game it answers true.
  EXPECT_TRUE(std::get<1>(music.calls[0])());
  // Changes the island first, so that the rebuilt one has something to undo.
  game.Hex({2, 0}).OpenHex();
  ASSERT_EQ(game.State({2, 0}), HexState::Open);

  Common::GameManager::GameFallAction.Raise();
  // Cleared so that the list below holds the second round alone. GameStart is absent from it,
  // since the game is not started again.
  journal.events.clear();
  Common::GameManager::PlayerLoadedAction.Raise();  // the result panel's play-again button

  // The melody asked for again (the fall's theme was asked for in between).
  EXPECT_EQ(std::count_if(music.calls.begin(), music.calls.end(),
                          [](const auto& call) {
                            return std::get<0>(call) == SoundManagerCode::SoundType::MainMelody;
                          }),
            2);
  EXPECT_EQ(journal.events, (std::vector<std::string>{"PlayerLoaded", "LevelPrepare", "LevelReady",
                                                      "LevelStart", "StartPeriod"}));
  // The new game knows nothing of the opening, so the tile is payable again and not open.
  EXPECT_EQ(game.State({2, 0}), HexState::Available);
  // Three and not six: the rebuilt tiles replace the old records instead of being added to them.
  EXPECT_EQ(game.GetPlayer().Hexs().size(), 3u);
  // The tile and the player share one record, so what happens to the tile reaches the save without
  // being copied.
  EXPECT_EQ(game.GetPlayer().Hexs()[2], game.Hex({2, 0}).ConcreteHex());
  EXPECT_TRUE(game.World().PeriodRunning());
}

TEST_F(GameManagerTest, AutosavesOnceInTheFrameOfAnOpeningAnUpgradeOrADayStart) {
  game.Start();
  EXPECT_EQ(game.store.SaveCount(), 1) << "the first day's start";
  const auto saved = [this] { return game.store.GetString(kSaveKey); };

  game.Hex({2, 0}).OpenHex();
  EXPECT_EQ(game.store.SaveCount(), 1) << "saved in the frame's late step, not in the raise";
  game.Step();
  EXPECT_EQ(game.store.SaveCount(), 2);
  // The tile at {2, 0} must be in the text with its new state, which is written as 3.
  EXPECT_NE(
      saved().find(
          R"("<GetHexState>k__BackingField":3,"<GetHexPosition>k__BackingField":{"x":2,"y":0})"),
      std::string::npos)
      << saved();

  // Both upgrades ask for a save before the late step runs, and that step answers them with a
  // single write.
  game.Hex({0, 0}).ConcreteHex()->UpgradeHex();
  game.Hex({0, 0}).ConcreteHex()->UpgradeHex();
  game.Step();
  EXPECT_EQ(game.store.SaveCount(), 3) << "two upgrades in one frame, one save";

  // FinishPeriod moves the player to day 2, so this day start finds a changed text to write.
  game.GetPlayer().FinishPeriod();
  Common::GameManager::StartPeriodAction.Raise();
  game.Step();
  EXPECT_EQ(game.store.SaveCount(), 4);
  EXPECT_NE(saved().find(R"("<SurvivalDays>k__BackingField":2)"), std::string::npos);

  Common::GameManager::StartPeriodAction.Raise();  // nothing changed: nothing to write
  game.Step();
  EXPECT_EQ(game.store.SaveCount(), 4);
}

TEST_F(GameManagerTest, NoAutosaveBeforeAPlayerIsLoaded) {
  game.store.Set(kSaveKey, "stored game");
  game.Build(/*promoFillingTime=*/100);
  // Longer than the autosave's minute but shorter than the promo's 100 s, so the timer would have
  // had its chance while no player is loaded. The raise after it tries the other way into an
  // autosave.
  game.Step(700);  // 70 s of the promo panel
  Common::Hex::OpenHexAction.Raise();
  game.Step();
  EXPECT_FALSE(game.parts.manager->PlayerIsLoaded());
  EXPECT_EQ(game.store.SaveCount(), 0);
  EXPECT_EQ(game.store.GetString(kSaveKey), "stored game");
}

TEST_F(GameManagerTest, AutosavesEveryMinuteOfRealTimeWhileAnythingChanged) {
  game.Start();
  const int first = game.store.SaveCount();
  game.scene.GetTime().SetTimeScale(0);  // real time runs on while game time stands still
  game.GetPlayer().AddResource(Common::ResourceType::Coin, 7);
  // 590 steps are 59 s, just short of the minute; the 11 that follow bring it to 60.1 s.
  game.Step(590);  // 59 s
  EXPECT_EQ(game.store.SaveCount(), first);
  game.Step(11);
  EXPECT_EQ(game.store.SaveCount(), first + 1);
  // The 200 coins of a new game plus 7.
  EXPECT_NE(game.store.GetString(kSaveKey).find("207"), std::string::npos);
  // Two more intervals pass, but the text equals the one last written, so the count stays.
  game.Step(1200);  // two more minutes without a change
  EXPECT_EQ(game.store.SaveCount(), first + 1);
}

// Stands where the game's other listeners stand, at the normal rank, but subscribed before the
// manager: each handler notes what the manager had already done when it ran.
class EarlyListener {
 public:
  // Must be created before the game is built, otherwise the manager would be the earlier
  // subscriber and the test would prove nothing.
  EarlyListener(TestGame& game, ChannelProbe<UIPanelType>& panels, LifecycleJournal& journal)
      : game_(game), panels_(panels), journal_(journal) {
    Common::GameManager::GameStartAction.Subscribe<&EarlyListener::GameStart>(this);
    Common::GameManager::PlayerLoadedAction.Subscribe<&EarlyListener::PlayerLoaded>(this);
    Common::GameManager::LevelReadyAction.Subscribe<&EarlyListener::LevelReady>(this);
    Common::GameManager::LevelStartAction.Subscribe<&EarlyListener::LevelStart>(this);
    Common::GameManager::GameFallAction.Subscribe<&EarlyListener::Fall>(this);
    Common::GameManager::LoadingWorldError.Subscribe<&EarlyListener::LoadingError>(this);
  }
  // The channels outlive this object and call it through the pointer given at subscription, so
  // each Subscribe above needs its Unsubscribe here.
  ~EarlyListener() {
    Common::GameManager::GameStartAction.Unsubscribe<&EarlyListener::GameStart>(this);
    Common::GameManager::PlayerLoadedAction.Unsubscribe<&EarlyListener::PlayerLoaded>(this);
    Common::GameManager::LevelReadyAction.Unsubscribe<&EarlyListener::LevelReady>(this);
    Common::GameManager::LevelStartAction.Unsubscribe<&EarlyListener::LevelStart>(this);
    Common::GameManager::GameFallAction.Unsubscribe<&EarlyListener::Fall>(this);
    Common::GameManager::LoadingWorldError.Unsubscribe<&EarlyListener::LoadingError>(this);
  }
  // A copy would hold no subscriptions of its own, since only the constructor above makes them.
  EarlyListener(const EarlyListener&) = delete;
  EarlyListener& operator=(const EarlyListener&) = delete;

  // One entry for each handler call, in the order the handlers ran.
  std::vector<std::string> seen;

 private:
  // Looks at the latest panel only, and the count is tested first because back() on an empty list
  // is undefined.
  bool Shown(UIPanelType panel) const {
    return panels_.Count() > 0 && std::get<0>(panels_.calls.back()) == panel;
  }
  bool Journaled(const std::string& event) const {
    return std::find(journal_.events.begin(), journal_.events.end(), event) !=
           journal_.events.end();
  }
  void GameStart() { seen.push_back(Shown(UIPanelType::Promo) ? "promo shown" : "no promo"); }
  // The manager raises LevelPrepare from its own PlayerLoaded handler, so finding it in the
  // journal means that handler has already run. LevelReady uses LevelStart in the same way.
  void PlayerLoaded() {
    seen.push_back(Journaled("LevelPrepare") ? "level prepared" : "not prepared");
  }
  void LevelReady() { seen.push_back(Journaled("LevelStart") ? "level started" : "not started"); }
  void LevelStart() { seen.push_back(Shown(UIPanelType::Game) ? "HUD shown" : "no HUD"); }
  // Day 1 means the player has been replaced, which holds only if the test has moved the old game
  // past day 1 first.
  void Fall() { seen.push_back(game_.GetPlayer().SurvivalDays() == 1 ? "new game" : "old game"); }
  void LoadingError() {
    seen.push_back(log_.Contains("World Loading Error") ? "logged" : "silent");
  }

  TestGame& game_;
  ChannelProbe<UIPanelType>& panels_;
  LifecycleJournal& journal_;
  // Captures from construction on, so LoadingError can tell whether the manager's line came before
  // it.
  engine::LogCapture log_;
};

// The game panel is up before the world starts the day, the save game is replaced before the
// rest of the game hears the fall, and so on for each lifecycle channel the manager hears.
TEST_F(GameManagerTest, TheManagerHearsItsChannelsAheadOfListenersThatSubscribedBeforeIt) {
  EarlyListener early(game, panels, journal);
  game.Start();
  // Brings the old game to day 3, so that Fall can tell it from a new one.
  game.GetPlayer().FinishPeriod();
  game.GetPlayer().FinishPeriod();
  // There is no tile at {9, 9}; asking about it returns false and raises the loading error.
  EXPECT_FALSE(game.World().CanActivate({9, 9}));
  Common::GameManager::GameFallAction.Raise();
  // Innermost first: the level start runs inside the level ready, inside the player loaded.
  EXPECT_EQ(early.seen, (std::vector<std::string>{"promo shown", "HUD shown", "level started",
                                                  "level prepared", "logged", "new game"}));
}

TEST_F(GameManagerTest, AWorldLoadingErrorIsLogged) {
  game.Start();
  engine::LogCapture log;
  EXPECT_FALSE(game.World().CanActivate({9, 9}));
  EXPECT_EQ(log.Count("World Loading Error"), 1u);
  EXPECT_TRUE(log.Contains("(9, 9)"));
}

}  // namespace

namespace {

// Keeps every request in order, so a repeated call would show as well as a wrong value.
struct ScreenProbe : engine::ScreenPower {
  std::vector<bool> calls;
  void KeepScreenOn(bool on) override { calls.push_back(on); }
};

TEST(GameManagerScreen, KeepsTheScreenOnFromCreation) {
  ScreenProbe screen;
  testisland::TestGame game{SmallIsland()};
  // Set before Build, because the manager asks for the screen while it is being created.
  game.services.screenPower = &screen;
  game.Build(/*promoFillingTime=*/5);
  EXPECT_EQ(screen.calls, (std::vector<bool>{true})) << "asked once, before the first frame";
}

// The service is left unset, and loading must still complete. A filling time of 0 lets the promo
// end within the three steps.
TEST(GameManagerScreen, ANullScreenServiceIsSkipped) {
  testisland::TestGame game{SmallIsland()};
  game.Build(/*promoFillingTime=*/0);
  game.Step(3);
  EXPECT_TRUE(game.parts.manager->PlayerIsLoaded());
}

}  // namespace
