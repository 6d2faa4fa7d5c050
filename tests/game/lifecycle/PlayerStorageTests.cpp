/*
 * Checks how the player's record is loaded, saved, repaired and replaced, and when the player may
 * be asked for a rating. Each storage works over an in-memory store and a clock the test can set,
 * and a second storage over the same store plays the part of a restart. Loading applies the
 * record's settings to static switches before it raises PlayerLoadedAction. Most results are
 * compared as save texts, which covers the whole record at once, and the log shows what was
 * reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "game/core/GameStorage.h"
#include "game/core/Hex.h"
#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"
#include "game/effects/SoundManager.h"
#include "game/effects/VibrationController.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"

namespace {

using Common::GameManager;
using Common::JsonDateTime;
using Common::PlayerStorage;
using Common::SaveGameWriter;
using Effects::VibrationController;
using SoundManagerCode::SoundManager;
using UserInterface::RateUsResult;

constexpr int64_t kSecond = JsonDateTime::kTicksPerSecond;
constexpr int64_t kStart = 133485408000000000LL;  // 2024-01-01 00:00 UTC
constexpr const char* kKey = "_playerSave";

class PlayerStorageTest : public testing::Test {
 protected:
  // The clock reads the member each time it is asked, so a test moves time by assigning to now.
  // The subscription stands before any load, so each raise is counted.
  void SetUp() override {
    storage.SetKeyValueStore(&store);
    storage.SetClock([this] { return JsonDateTime(now); });
    GameManager::PlayerLoadedAction.Subscribe<&PlayerStorageTest::Loaded>(this);
  }
  // The channel and the three switches are static; left as they are, they would carry this test's
  // settings into the next.
  void TearDown() override {
    GameManager::PlayerLoadedAction.Unsubscribe<&PlayerStorageTest::Loaded>(this);
    SoundManager::SetCanPlayMusic(true);
    SoundManager::SetCanPlaySounds(true);
    VibrationController::SetCanVibration(true);
  }
  void Loaded() {
    ++loadedRaises;
    // Settings are applied before anyone hears that the player is loaded.
    musicWhenLoaded = SoundManager::CanPlayMusic();
  }
  std::string Stored() const { return store.GetString(kKey); }

  engine::LogCapture log;
  engine::MemoryKeyValueStore store;
  PlayerStorage storage;
  int64_t now = kStart;
  int loadedRaises = 0;
  // Starts as true, so a false can only have come from a load that switched music off before its
  // raise.
  bool musicWhenLoaded = true;
};

TEST_F(PlayerStorageTest, FirstStartMakesANewPlayerWithoutWritingIt) {
  storage.ConcretePlayer().SetSurvivalDays(9);  // the asset's own record is replaced
  storage.LoadPlayer();
  EXPECT_EQ(storage.ConcretePlayer().SurvivalDays(), 1);
  EXPECT_FALSE(store.Has(kKey));
  EXPECT_EQ(store.SaveCount(), 0);
  EXPECT_EQ(loadedRaises, 1);
  // A store without a save is the normal first start and is not reported.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerStorageTest, SavedPlayerLoadsBackWithItsSettingsApplied) {
  Common::Player& player = storage.ConcretePlayer();
  player.AddResource(Common::ResourceType::Iron, 12);
  player.SetSurvivalDays(5);
  player.SetIsMusicOn(false);
  player.SetIsVibrationOn(false);
  player.CloseEvent(77);
  storage.SavePlayer();
  const std::string saved = Stored();
  EXPECT_EQ(saved, SaveGameWriter::Write(player));
  EXPECT_EQ(store.SaveCount(), 1);

  // Starts with a fresh record and has only the store in common with the first, so whatever it
  // knows was read from the text.
  PlayerStorage other;
  other.SetKeyValueStore(&store);
  other.LoadPlayer();
  EXPECT_EQ(SaveGameWriter::Write(other.ConcretePlayer()), saved);
  EXPECT_FALSE(SoundManager::CanPlayMusic());
  EXPECT_TRUE(SoundManager::CanPlaySounds());
  EXPECT_FALSE(VibrationController::CanVibration());
  EXPECT_FALSE(musicWhenLoaded);
  // Comes from the second storage's load alone; saving does not raise it.
  EXPECT_EQ(loadedRaises, 1);
}

// Guards against a value that changes on its way through the text, which would make each load and
// save alter the game a little more.
TEST_F(PlayerStorageTest, NewPlayerSavedAndLoadedAgainGivesTheSameText) {
  storage.CreateNewPlayer();
  const std::string first = Stored();
  storage.LoadPlayer();
  storage.SavePlayer();
  EXPECT_EQ(Stored(), first);
}

TEST_F(PlayerStorageTest, CreateNewPlayerReplacesTheRecordAndWritesAtOnce) {
  storage.ConcretePlayer().SetSurvivalDays(12);
  storage.ConcretePlayer().SetIsSoundOn(false);
  storage.TryRateUS(RateUsResult::Rate);
  // Puts the sound setting into effect first, so that the check after the reset shows the switch
  // really being turned back.
  storage.ApplyPlayerSettings();
  ASSERT_FALSE(SoundManager::CanPlaySounds());

  storage.CreateNewPlayer();
  EXPECT_EQ(Stored(), SaveGameWriter::Write(Common::Player{}));
  EXPECT_EQ(store.SaveCount(), 1);
  EXPECT_TRUE(SoundManager::CanPlaySounds());
  EXPECT_EQ(storage.ConcretePlayer().SurvivalDays(), 1);
  // The rating went with the old record, so the new player can be asked again.
  EXPECT_TRUE(storage.PlayerCanRate());
  EXPECT_EQ(loadedRaises, 0);  // the play-again button raises it, not the reset
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Unreadable {
  const char* name;
  std::string text;
};

class PlayerStorageUnreadableTest : public PlayerStorageTest,
                                    public testing::WithParamInterface<Unreadable> {};

// The text is copied under a key of its own before the game goes on, so the first save of the new
// game cannot destroy it. The player still gets a new game and a single log line.
TEST_P(PlayerStorageUnreadableTest, StartsANewGameAndKeepsTheText) {
  store.Set(kKey, GetParam().text);
  storage.LoadPlayer();

  EXPECT_EQ(SaveGameWriter::Write(storage.ConcretePlayer()),
            SaveGameWriter::Write(Common::Player{}));
  EXPECT_EQ(loadedRaises, 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Save game unreadable"));
  const std::string kept = storage.UnreadableKey(JsonDateTime(now));
  // The key carries the clock's time in UTC: the start value is midnight of 1 January 2024.
  EXPECT_EQ(kept, "_playerSave.unreadable-20240101T000000Z");
  EXPECT_EQ(store.GetString(kept), GetParam().text);
  EXPECT_EQ(Stored(), GetParam().text);  // replaced only when the game saves

  // A second failure at the same moment does not overwrite the first copy.
  storage.LoadPlayer();
  // The main key still holds the bad text, so the second load fails in the same second; its copy
  // gets the suffix -2 instead of replacing the first.
  EXPECT_EQ(store.GetString(kept + "-2"), GetParam().text);
  storage.SavePlayer();
  EXPECT_EQ(store.GetString(kept), GetParam().text);
}

// From bytes that are not JSON at all to a well-formed object with none of the save's fields: each
// must count as unreadable, not as an empty save.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStorageUnreadableTest,
    testing::Values(Unreadable{"NotJson", "\x01garbage\xff"},
                    Unreadable{"Truncated", R"({"<Hexs>k__BackingField":[{"<GetHexSt)"},
                    Unreadable{"WrongShape", R"(["<SurvivalDays>k__BackingField",3])"},
                    Unreadable{"ForeignObject", R"({"volume":0.5})"}),
    [](const testing::TestParamInfo<Unreadable>& test) { return test.param.name; });

TEST_F(PlayerStorageTest, OutOfRangeValuesLoadRepairedWithOneLogLinePerField) {
  // Holds one good value among bad ones: the tutorial step of 3 must survive, while the day count
  // and both tile entries are repaired.
  store.Set(kKey, R"({"<SurvivalDays>k__BackingField":-4,"<TutorialStep>k__BackingField":3,)"
                  R"("<Hexs>k__BackingField":[{"<GetHexState>k__BackingField":12},{"foo":1}]})");
  storage.LoadPlayer();
  EXPECT_EQ(storage.ConcretePlayer().SurvivalDays(), 1);
  EXPECT_EQ(storage.ConcretePlayer().TutorialStep(), 3);
  EXPECT_TRUE(storage.ConcretePlayer().Hexs().empty());
  // Both bad tiles share one line, which quotes the first and counts the other. The tiles' line
  // comes first although the day count stands first in the text.
  EXPECT_EQ(
      log.Lines(),
      (std::vector<std::string>{
          R"(Save game repaired: <Hexs>k__BackingField: entry 0 ({"<GetHexState>k__BackingField":12}) )"
          "is not a tile record; dropped, its tile starts as the island has it (and 1 more)",
          "Save game repaired: <SurvivalDays>k__BackingField: -4 is below 1; set to 1"}));
  EXPECT_EQ(loadedRaises, 1);
}

// The return value tells whether something was written. A text equal to the last one written is
// skipped, whichever of the two kinds of save wrote it, as the last check shows.
TEST_F(PlayerStorageTest, AnAutosaveWritesOnlyAChangedText) {
  storage.LoadPlayer();
  EXPECT_TRUE(storage.AutosavePlayer());  // a new game: nothing stored yet
  EXPECT_EQ(Stored(), SaveGameWriter::Write(storage.ConcretePlayer()));
  const int saves = store.SaveCount();
  EXPECT_FALSE(storage.AutosavePlayer());
  storage.ConcretePlayer().AddResource(Common::ResourceType::Coin, 1);
  EXPECT_TRUE(storage.AutosavePlayer());
  EXPECT_EQ(store.SaveCount(), saves + 1);
  storage.SavePlayer();  // pause and quit always write
  EXPECT_EQ(store.SaveCount(), saves + 2);
  EXPECT_FALSE(storage.AutosavePlayer());
}

TEST_F(PlayerStorageTest, WithoutAStoreLoadingStillRaisesAndSavingLogs) {
  PlayerStorage lonely;
  lonely.LoadPlayer();
  lonely.SavePlayer();
  // Raised even without a store, so the start-up that waits for this channel goes on.
  EXPECT_EQ(loadedRaises, 1);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PlayerStorageTest, RefusedSaveIsReportedByTheStore) {
  store.SetRefuseSaves(true);
  storage.SavePlayer();
  EXPECT_TRUE(log.Contains("save refused"));
  // The text has already been set when the store refuses the save, so it can still be read back
  // from memory.
  EXPECT_EQ(Stored(), SaveGameWriter::Write(storage.ConcretePlayer()));
}

// The game never writes a save text that a start would refuse as too large: the save is
// refused with one line, and what the store holds stays the last text a start can read.
TEST_F(PlayerStorageTest, NeverWritesATextTooLargeToBeReadBack) {
  storage.LoadPlayer();
  storage.SavePlayer();
  const std::string readable = Stored();
  const int saves = store.SaveCount();
  Common::Player::HexList& hexs = storage.ConcretePlayer().Hexs();
  // Adds 10,000 tiles between measurements, because each one writes out the whole record. The loop
  // ends with the first text above the reader's limit.
  while (SaveGameWriter::Write(storage.ConcretePlayer()).size() <=
         Common::SaveGameReader::kMaxTextBytes) {
    for (int i = 0; i < 10000; ++i) {
      hexs.push_back(std::make_shared<Common::Hex>());
      hexs.back()->SetHexPosition({static_cast<int>(hexs.size()), 0});
    }
  }
  // Drops earlier lines, so the count at the end covers only the two refusals.
  log.Clear();
  storage.SavePlayer();
  // Counts as a refusal as well, which makes two, yet the log holds a single line: a game that
  // stays too large does not repeat it with every autosave.
  EXPECT_FALSE(storage.AutosavePlayer());
  EXPECT_EQ(Stored(), readable);
  EXPECT_EQ(store.SaveCount(), saves);
  // Shows that a refusal does not last: the next text that fits is written.
  storage.CreateNewPlayer();  // a fall writes a small new game again
  EXPECT_EQ(store.SaveCount(), saves + 1);
  EXPECT_EQ(storage.RefusedSaves(), 2);
  EXPECT_EQ(log.Count("a start reads back; not saved"), 1u);
}

TEST_F(PlayerStorageTest, RatePromptWaitsForTheConfiguredDelay) {
  Common::GameBaseParameters parameters;
  parameters.ReRateUsDelta = 60;
  // Stays in scope until the end of the test, as the storage is given its address.
  const Common::GameStorage config(parameters, {});
  storage.SetGameStorage(&config);

  EXPECT_TRUE(storage.PlayerCanRate());  // never asked
  storage.TryRateUS(RateUsResult::NoRate);
  EXPECT_EQ(storage.ConcretePlayer().DateLastRateTry().value, kStart);
  EXPECT_FALSE(storage.ConcretePlayer().IsRateUs);

  struct Step {
    int64_t at;
    bool canRate;
  };
  // The delay is inclusive: one tick short of 60 s is too early, 60 s is enough. With the clock a
  // second behind the last request the answer is no. Asking changes nothing, so the cases can
  // stand in any order.
  for (const Step step :
       {Step{0, false}, Step{59 * kSecond, false}, Step{60 * kSecond - 1, false},
        Step{60 * kSecond, true}, Step{-kSecond, false}, Step{400 * kSecond, true}}) {
    now = kStart + step.at;
    EXPECT_EQ(storage.PlayerCanRate(), step.canRate) << step.at;
  }

  // The clock stands at 400 s after the start, so the next prompt is due at 460 s.
  storage.TryRateUS(RateUsResult::Closed);  // closing is not rating: the delay starts again
  EXPECT_FALSE(storage.PlayerCanRate());
  now += 60 * kSecond;
  EXPECT_TRUE(storage.PlayerCanRate());
}

TEST_F(PlayerStorageTest, RatingEndsThePromptsForGood) {
  storage.TryRateUS(RateUsResult::Rate);
  EXPECT_TRUE(storage.ConcretePlayer().IsRateUs);
  // A hundred times the default delay, about 300 days, so waiting cannot be what is missing.
  now += 100LL * 259200 * kSecond;
  EXPECT_FALSE(storage.PlayerCanRate());
}

TEST_F(PlayerStorageTest, DefaultDelayIsThreeDaysWithoutConfiguration) {
  storage.TryRateUS(RateUsResult::NoRate);
  // 259200 s are 3 * 24 * 3600; one tick less is still too early.
  now = kStart + 259200 * kSecond - 1;
  EXPECT_FALSE(storage.PlayerCanRate());
  now += 1;
  EXPECT_TRUE(storage.PlayerCanRate());
}

TEST_F(PlayerStorageTest, RateDateIsStoredAsFileTime) {
  storage.TryRateUS(RateUsResult::NoRate);
  storage.SavePlayer();
  // The number is the clock's start value as it stands, so the date goes into the text as a plain
  // count and not as a formatted date.
  EXPECT_NE(Stored().find(R"("<DateLastRateTry>k__BackingField":{"value":133485408000000000})"),
            std::string::npos);
}

}  // namespace
