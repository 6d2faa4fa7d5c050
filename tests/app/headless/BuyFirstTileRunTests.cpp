// The scripted headless run that buys a first tile on the default island: the hero rides into the
// stone factory's payment zone, pays 90 coins in doubling ticks with a coin flight each, and the
// tile opens with its cascade.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/PaymentReporter.h"
#include "app/platform/FileKeyValueStore.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/scene/Scene.h"
#include "game/core/AssetErrors.h"
#include "game/resources/ResourceMover.h"
#include "game/resources/ResourcePoolController.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"
#include "game/world/HexController.h"
#include "game/world/WorldController.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;
using Common::ResourceType;
using Environment::HexState;

using testsupport::ReadBytes;

std::string Script() {
  return (fs::path(HEXHOLD_ASSET_DIR) / "scripts" / "buy_first_tile.txt").string();
}
std::string SaveText() {
  return ReadBytes(fs::path(HEXHOLD_FIXTURE_DIR) / "scripts" / "tutorial-done.json");
}

// Counts the flights asked for on the channel the payment zones use.
struct CoinFlights {
  using Channel = decltype(ResourcesCode::ResourcePoolController::PlayResourceMoveDirectionAction);
  CoinFlights() { channel.Subscribe<&CoinFlights::On>(this); }
  ~CoinFlights() { channel.Unsubscribe<&CoinFlights::On>(this); }
  void On(glm::vec3, engine::SceneObject&, ResourceType kind,
          const ResourcesCode::ResourcePoolController::Completion& done, bool scaleEnd) {
    if (kind != ResourceType::Coin || !done) {
      ++others;
      return;
    }
    ++coins;
    shrinking += scaleEnd ? 1 : 0;
  }
  Channel& channel = ResourcesCode::ResourcePoolController::PlayResourceMoveDirectionAction;
  int coins = 0;
  int shrinking = 0;
  int others = 0;
};

class BuyFirstTileRun : public testsupport::HeadlessRunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessRunTest::SetUp());
    options.seconds = 8;
    options.verbose = true;
    options.noAnalytics = true;
    options.noAds = true;  // the coins' flights, without the native ad an opening asks for
    options.script = Script();
  }
};

// What `hexhold --headless --verbose --script assets/scripts/buy_first_tile.txt` prints.
TEST_F(BuyFirstTileRun, ShowsTheDoublingTicksAndTheTileOpeningWithItsCascade) {
  ASSERT_NO_FATAL_FAILURE(StoreSave(SaveText()));
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();

  const std::vector<std::string> lines = {
      "Hex (-2, 1) Stone factory: paid 1 coin, 89 left",
      "Hex (-2, 1) Stone factory: paid 2 coins, 87 left",
      "Hex (-2, 1) Stone factory: paid 4 coins, 83 left",
      "Hex (-2, 1) Stone factory: paid 8 coins, 75 left",
      "Hex (-2, 1) Stone factory: paid 16 coins, 59 left",
      "Hex (-2, 1) Stone factory: paid 32 coins, 27 left",
      "Hex (-2, 1) Stone factory: paid 27 coins, 0 left",
      "Hex (-2, 1) Stone factory opened",
      "Hex (-2, 2) Iron factory can be bought for 260 coins",
      "Hex (-3, 1) Meadow can be bought for 200 coins",
      "Hex (-1, 2) Stone field opened",  // on the factory's opening list: free
  };
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = out.find("] " + line + "\n", at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << out;
    at = found;
  }
  EXPECT_NE(
      out.find("summary: day 1, 0 invasions survived, 0 falls, 10 of 61 tiles open, 110 coins"),
      std::string::npos)
      << out;

  // Saved on quit: the tiles open, the factory paid off.
  FileKeyValueStore store(dir.string());
  const std::string save = store.GetString(kSaveKey);
  EXPECT_NE(save.find("{\"<GetHexState>k__BackingField\":3,\"<GetHexPosition>k__BackingField\":{"
                      "\"x\":-2,\"y\":1},"
                      "\"<GetHexType>k__BackingField\":4,\"<GetHexLevel>k__BackingField\":1,"
                      "\"<ZonePrice>k__BackingField\":0"),
            std::string::npos)
      << save;
}

// The same run through the game scene set-up, looking inside: every tick flies a coin from the
// hero to the drop point, and every coin lands.
TEST_F(BuyFirstTileRun, EveryTickFliesACoinThatLands) {
  Common::GameContent content;
  Common::AssetErrors errors;
  ASSERT_TRUE(Common::GameContent::Load(Common::AssetLoader::DefaultFolder(), content, errors));
  engine::MemoryKeyValueStore store;
  store.Set(kSaveKey, SaveText());
  engine::NullAppInfo appInfo;
  engine::PlatformServices services;
  services.keyValueStore = &store;
  services.appInfo = &appInfo;

  CoinFlights coinFlights;
  std::unique_ptr<PaymentReporter> payments;
  Common::GameScene::Parts parts;
  bool checked = false;
  HeadlessRunner runner(options);
  runner.SetOutput(OutputFile());
  const int status = runner.Run(
      [&](engine::Scene& scene) {
        payments = std::make_unique<PaymentReporter>(scene, nullptr);
        Common::GameScene::Options sceneOptions;
        content.ApplyTo(sceneOptions);
        sceneOptions.ads = nullptr;  // as --no-ads: no native ad freezes the flights
        parts =
            Common::GameScene::Build(scene, content.assets, content.island, services, sceneOptions);
        payments->Attach(parts.world);
      },
      [&](engine::Scene& scene) {
        checked = true;
        EXPECT_EQ(payments->Ticks(), 7);
        EXPECT_EQ(coinFlights.coins, 7);
        EXPECT_EQ(coinFlights.shrinking, 7);
        EXPECT_EQ(coinFlights.others, 0);
        const auto* pool = scene.FindComponent<ResourcesCode::ResourcePoolController>();
        ASSERT_NE(pool, nullptr);
        int coins = 0;
        for (const auto& piece : pool->ResourceMovers()) {
          if (piece->GetResourceType() == ResourceType::Coin) {
            ++coins;
            EXPECT_FALSE(piece->IsBusy());
          }
        }
        EXPECT_EQ(coins, 10);  // the pool's stock sufficed
        Environment::WorldController& world = *parts.world;
        EXPECT_EQ(world.FindHex({-2, 1})->ConcreteHex()->GetHexState(), HexState::Open);
        EXPECT_EQ(world.FindHex({-1, 2})->ConcreteHex()->GetHexState(), HexState::Open);
        EXPECT_EQ(world.FindHex({-2, 2})->ConcreteHex()->GetHexState(), HexState::Available);
        EXPECT_EQ(parts.session->Players().ConcretePlayer().HaveResources(ResourceType::Coin), 110);
      });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(checked);
}

}  // namespace
