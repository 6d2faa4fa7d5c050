// The player's best game: kept in the key-value store beside the save game, never in the save's
// text, replaced only by a game that lasted longer, and read back by the next start.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "game/core/Player.h"
#include "game/core/SaveGameWriter.h"
#include "game/lifecycle/BestResultStore.h"
#include "game/lifecycle/PlayerStorage.h"

namespace {

using Common::BestResultStore;
using Common::JsonDateTime;
using Common::PlayerStorage;

constexpr int64_t kStart = 133485408000000000LL;  // 2024-01-01 00:00 UTC
constexpr int64_t kDay = 86400 * JsonDateTime::kTicksPerSecond;
constexpr const char* kBestKey = "_playerSave.best";

class BestResultTest : public testing::Test {
 protected:
  // A start of the game: a storage of its own over the one store, the save loaded.
  void Start(PlayerStorage& storage) {
    storage.SetKeyValueStore(&store);
    storage.SetClock([this] { return JsonDateTime(now); });
    storage.LoadPlayer();
  }
  // The castle falls after `days`, the way the game manager handles it.
  bool Fall(PlayerStorage& storage, int days) {
    storage.ConcretePlayer().SetSurvivalDays(days);
    const bool best = storage.RecordResult();
    storage.CreateNewPlayer();
    return best;
  }

  engine::LogCapture log;
  engine::MemoryKeyValueStore store;
  int64_t now = kStart;
};

TEST_F(BestResultTest, OnlyALongerGameReplacesTheBestAndARestartReadsIt) {
  PlayerStorage first;
  Start(first);
  EXPECT_EQ(first.Best().Days(), 0);
  EXPECT_TRUE(Fall(first, 7));
  now += kDay;
  EXPECT_FALSE(Fall(first, 7));  // as long is not better
  EXPECT_FALSE(first.Best().LastWasNew());
  EXPECT_FALSE(Fall(first, 3));
  EXPECT_EQ(first.Best().Days(), 7);
  EXPECT_EQ(first.Best().When(), JsonDateTime(kStart));

  PlayerStorage second;  // the game started again
  Start(second);
  EXPECT_EQ(second.Best().Days(), 7);
  EXPECT_EQ(second.Best().When(), JsonDateTime(kStart));
  EXPECT_FALSE(second.Best().LastWasNew());
  now += kDay;
  EXPECT_TRUE(Fall(second, 12));
  EXPECT_TRUE(second.Best().LastWasNew());
  EXPECT_EQ(store.GetString(kBestKey), BestResultStore::Text(12, JsonDateTime(kStart + 2 * kDay)));
}

TEST_F(BestResultTest, TheSaveGameTextStaysTheNewGamesText) {
  PlayerStorage storage;
  Start(storage);
  Fall(storage, 9);
  EXPECT_EQ(store.GetString("_playerSave"), Common::SaveGameWriter::Write(Common::Player()));
  EXPECT_TRUE(store.Has(kBestKey));
  EXPECT_GE(store.SaveCount(), 1);  // the fall's save made the best durable with it
}

TEST_F(BestResultTest, AStoredBestThatCannotBeReadCountsAsNoneAndIsReplaced) {
  for (const char* text :
       {"x", "[]", "{}", R"({"Days":5})", R"({"Days":"5","Date":0})", R"({"Days":-1,"Date":0})",
        R"({"Days":1e40,"Date":0})", R"({"Days":4294967296,"Date":0})"}) {
    store.Set(kBestKey, text);
    PlayerStorage storage;
    Start(storage);
    EXPECT_EQ(storage.Best().Days(), 0) << text;
    EXPECT_TRUE(Fall(storage, 2)) << text;
    int days = 0;
    JsonDateTime when;
    EXPECT_TRUE(BestResultStore::Parse(store.GetString(kBestKey), days, when)) << text;
    EXPECT_EQ(days, 2) << text;
  }
}

}  // namespace
