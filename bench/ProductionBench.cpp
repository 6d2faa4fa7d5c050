// One frame of the default island's production: the first 1, 4 or 8 factories open at level 6
// (5 workmen each, 3 for the crystal works) with their fields, walking, striking and unloading,
// and the market trading with the hero standing at it. The whole scene is stepped, not one
// component. Every 5 s the warehouses are emptied (as if the hero took the goods) and the hero's
// goods refilled, so the work never stops. Allocations of the measured frames are counted through
// a replaced operator new; a warm frame must allocate nothing ("allocs/frame" reports it and the
// run fails otherwise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchMinTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Player.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/production/FactoryController.h"
#include "game/production/MarketController.h"
#include "game/production/WorkManController.h"
#include "game/resources/ResourcePoolController.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"
#include "game/world/HexController.h"
#include "game/world/WorldController.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ShippedContent.h"

namespace {

using testsupport::ShippedContent;

using Environment::HexType;
using Environment::IslandTile;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRefillPeriod = 300;  // frames
constexpr int kLevel = 6;
constexpr int kSurge = 40;  // flights per kind

nlohmann::json Record(const IslandTile& tile, int level) {
  const glm::ivec2 at = tile.start.GetHexPosition();
  return {{"<GetHexState>k__BackingField", 3},
          {"<GetHexPosition>k__BackingField", {{"x", at.x}, {"y", at.y}}},
          {"<GetHexType>k__BackingField", static_cast<int>(tile.start.GetHexType())},
          {"<GetHexLevel>k__BackingField", level},
          {"<ZonePrice>k__BackingField", 0},
          {"<ZoneStockpile>k__BackingField", 0}};
}

// A save past the tutorial: the market and the first `factories` factories open at level 6,
// with the fields they open.
std::string Save(int factories) {
  nlohmann::json hexes = nlohmann::json::array();
  const auto& tiles = ShippedContent().island.tiles;
  int opened = 0;
  for (const IslandTile& tile : tiles) {
    if (tile.start.GetHexType() == HexType::Market) {
      hexes.push_back(Record(tile, 1));
    }
    if (tile.start.GetHexType() != HexType::Fabric || opened == factories) {
      continue;
    }
    ++opened;
    hexes.push_back(Record(tile, kLevel));
    for (const IslandTile& field : tiles) {
      const bool opens = std::find(tile.opening.begin(), tile.opening.end(),
                                   field.start.GetHexPosition()) != tile.opening.end();
      if (opens) {
        hexes.push_back(Record(field, 0));
      }
    }
  }
  nlohmann::json save = {{"<Hexs>k__BackingField", hexes},
                         {"<TutorialStep>k__BackingField", 99},
                         {"<IsTutorialComplite>k__BackingField", true}};
  return save.dump();
}

class ProductionScene {
 public:
  explicit ProductionScene(int factories) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Random::Global().Seed(11);
    store_.Set("_playerSave", Save(factories));
    // One long day: the frames measure production, not the day cycle.
    Common::GameBaseParameters parameters = ShippedContent().assets.game.GameBaseParameters();
    parameters.PeriodDuration = 1e9f;
    ShippedContent().assets.game =
        Common::GameStorage(parameters, ShippedContent().assets.game.BuildingSettingsList());
    engine::PlatformServices services;
    services.keyValueStore = &store_;
    Common::GameScene::Options options;
    options.promoFillingTime = 0;
    options.resourceLayouts = &ShippedContent().layouts;
    options.production = &ShippedContent().production;
    parts_ = Common::GameScene::Build(scene_, ShippedContent().assets, ShippedContent().island,
                                      services, options);
    scene_.Step(kFrame);
    for (Environment::HexController* hex : parts_.hexes) {
      engine::SceneObject* content = hex->filling.Get();
      if (hex->ConcreteHex()->GetHexState() != Environment::HexState::Open || content == nullptr) {
        continue;
      }
      if (auto* factory = content->GetComponent<Factory::FactoryController>()) {
        factories_.push_back(factory);
      }
      if (auto* market = content->GetComponent<Market::MarketController>()) {
        market_ = market;
      }
    }
    hero_ = parts_.session->Dependencies().GetPlayerController();
    hero_->Owner().SetPosition(market_->contactPoint->Position());
  }
  ~ProductionScene() { engine::Log::SetSink(nullptr); }

  void Frame() {
    if (frame_++ % kRefillPeriod == 0) {
      Refill();
    }
    scene_.Step(kFrame);
  }

  int Workmen() const {
    int count = 0;
    for (const auto* factory : factories_) {
      count += static_cast<int>(factory->WorkMen().size());
    }
    return count;
  }
  int Working() const {
    int count = 0;
    for (const auto* factory : factories_) {
      for (const auto& workman : factory->WorkMen()) {
        count += workman->State() != Factory::WorkManController::WorkmanState::Hide ? 1 : 0;
      }
    }
    return count;
  }
  int Factories() const { return static_cast<int>(factories_.size()); }
  bool Trading() const { return market_->IsTrading(); }
  // Headroom for the flight pool: a surge of pieces of every kind beyond the steady state, so the
  // rare peaks of the measured frames find idle pieces (the pool never shrinks).
  void Surge(int perKind) {
    using Pool = ResourcesCode::ResourcePoolController;
    for (int kind = static_cast<int>(Common::ResourceType::Coin);
         kind <= static_cast<int>(Common::ResourceType::CrystalViolet); ++kind) {
      for (int i = 0; i < perKind; ++i) {
        Pool::PlayResourceMoveWithJumpAction.Raise(
            hero_->Owner().Position(), *market_->takeResourcePosition,
            static_cast<Common::ResourceType>(kind), Pool::Completion(), false, 0.0f);
      }
    }
  }
  size_t Pieces() const {
    return scene_.FindComponent<ResourcesCode::ResourcePoolController>()->ResourceMovers().size();
  }

 private:
  void Refill() {
    for (auto* factory : factories_) {
      while (factory->Stock() > 0) {
        factory->GetResource();
      }
    }
    Common::Player& player = parts_.session->Players().ConcretePlayer();
    for (int kind = static_cast<int>(Common::ResourceType::Wood);
         kind <= static_cast<int>(Common::ResourceType::CrystalViolet); ++kind) {
      const auto type = static_cast<Common::ResourceType>(kind);
      player.AddResource(type, 1000000 - player.HaveResources(type));
    }
    player.AddResource(Common::ResourceType::Coin, -player.GetCoinInfo());
    market_->StartTrading();
  }

  engine::MemoryKeyValueStore store_;
  engine::Scene scene_;
  Common::GameScene::Parts parts_;
  std::vector<Factory::FactoryController*> factories_;
  Market::MarketController* market_ = nullptr;
  PlayerCode::PlayerController* hero_ = nullptr;
  int64_t frame_ = 0;
};

void BM_ProductionFrame(benchmark::State& state) {
  ProductionScene game(static_cast<int>(state.range(0)));
  for (int i = 0; i < 20 * kRefillPeriod; ++i) {  // warm: every pool and list at its size
    game.Frame();
  }
  game.Surge(kSurge);
  for (int i = 0; i < kRefillPeriod; ++i) {
    game.Frame();
  }
  const size_t warmPieces = game.Pieces();
  const size_t before = testsupport::AllocationCount();
  int64_t frames = 0;
  int working = 0;
  for (auto _ : state) {
    game.Frame();
    ++frames;
    working += game.Working();
  }
  const size_t allocations = testsupport::AllocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["factories"] = game.Factories();
  state.counters["workmen"] = game.Workmen();
  state.counters["out working"] = static_cast<double>(working) / static_cast<double>(frames);
  state.counters["trading"] = game.Trading() ? 1 : 0;
  state.counters["pieces"] = static_cast<double>(game.Pieces());
  state.counters["pool growth"] = static_cast<double>(game.Pieces() - warmPieces);
  if (allocations != 0) {
    state.SkipWithError("a warm frame allocated");
  }
}
BENCHMARK(BM_ProductionFrame)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(benchsupport::MinTime(3.0));

}  // namespace

BENCHMARK_MAIN();
