#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/AssetErrors.h"
#include "game/core/DependencyContainer.h"
#include "game/player/PlayerController.h"
#include "game/production/FactoryController.h"
#include "game/production/MarketController.h"
#include "game/production/WorkManController.h"
#include "game/resources/ResourcePoolController.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameContent.h"
#include "game/world/HexGrid.h"
#include "tests/support/TestIsland.h"

// Small islands with production buildings, made with the shipped catalogues and looks (node
// designs, workman, factory and market) so workmen have trees to fell and animations to strike
// with.
namespace productiontest {

using Common::ResourceType;
using Environment::HexState;
using Environment::HexType;
using Environment::IslandTile;

using testisland::ShippedContent;

inline IslandTile Field(glm::ivec2 at, ResourceType kind, int nodes) {
  IslandTile tile = testisland::Tile(at, HexType::Resource, HexState::Open);
  tile.resource = kind;
  tile.nodes = nodes;
  return tile;
}

// Level and stock go into the tile's start values, so a test can begin with a nearly full
// warehouse, for example level 1 with 23 units.
inline IslandTile FactoryTile(glm::ivec2 at, ResourceType kind, int level = 1, int stock = 0) {
  IslandTile tile = testisland::Tile(at, HexType::Fabric, HexState::Open);
  tile.resource = kind;
  tile.start.SetHexLevel(level);
  tile.start.SetZoneStockpile(stock);
  tile.name = "Factory";
  return tile;
}

// Castle at (0, 0), a wood factory at (2, 0) with a forest of `trees` at (1, 0), a market at (1, 1)
// when asked.
inline std::vector<IslandTile> WoodIsland(int trees = 3, bool market = false, int level = 1,
                                          int stock = 0) {
  std::vector<IslandTile> tiles = {testisland::Tile({0, 0}, HexType::Castle, HexState::Open),
                                   Field({1, 0}, ResourceType::Wood, trees),
                                   FactoryTile({2, 0}, ResourceType::Wood, level, stock)};
  if (market) {
    tiles.push_back(testisland::Tile({1, 1}, HexType::Market, HexState::Open));
  }
  return tiles;
}

// Counts the jump flights asked for (the channel workmen, factories and the market use), by kind.
struct FlightProbe {
  using Pool = ResourcesCode::ResourcePoolController;
  // The action is static, so the probe hears flights from the moment it is constructed, whichever
  // game raises them. Flights asked for earlier are not counted.
  FlightProbe() { Pool::PlayResourceMoveWithJumpAction.Subscribe<&FlightProbe::On>(this); }
  ~FlightProbe() { Pool::PlayResourceMoveWithJumpAction.Unsubscribe<&FlightProbe::On>(this); }
  // The subscription holds this object's address; a copy would not be subscribed itself, yet its
  // destructor would unsubscribe.
  FlightProbe(const FlightProbe&) = delete;
  FlightProbe& operator=(const FlightProbe&) = delete;
  void On(glm::vec3, engine::SceneObject& target, ResourceType kind, const Pool::Completion& done,
          bool, float) {
    ++count;
    withCompletion += done ? 1 : 0;
    last = kind;
    lastTarget = &target;
  }
  int count = 0;
  int withCompletion = 0;
  ResourceType last = ResourceType::None;
  engine::SceneObject* lastTarget = nullptr;
};

class ProductionGame : public testisland::TestGame {
 public:
  explicit ProductionGame(std::vector<IslandTile> tiles) : TestGame(std::move(tiles)) {
    const Common::GameContent& content = ShippedContent();
    assets.game = content.assets.game;
    assets.resources = content.assets.resources;
    assets.factories = content.assets.factories;
    // Thirty frames a second; the time loops of the tests count in this step.
    dt = 1.0f / 30.0f;
  }

  void Start() {
    Common::GameScene::Options options;
    options.promoFillingTime = 0;
    // Passed by address: the builder sees this game's own layouts, including what TrimNodes
    // changed, while the production layout is the shared shipped one.
    options.resourceLayouts = &layouts;
    options.production = &ShippedContent().production;
    parts = Common::GameScene::Build(scene, assets, island, services, options);
    // One frame runs at once, so tests begin with a scene that has already been stepped.
    Step();
  }
  void StepFor(float seconds) {
    // Runs whole frames until the time is covered: 0.5 seconds takes about 15 steps, and zero or
    // less takes none.
    for (float t = 0; t < seconds; t += dt) {
      Step();
    }
  }

  Factory::FactoryController& FactoryAt(glm::ivec2 at) {
    // The component is dereferenced unchecked, so `at` must be a tile that holds a factory.
    return *Hex(at).filling->GetComponent<Factory::FactoryController>();
  }
  Market::MarketController& MarketAt(glm::ivec2 at) {
    return *Hex(at).filling->GetComponent<Market::MarketController>();
  }
  PlayerCode::PlayerController& Hero() {
    return *parts.session->Dependencies().GetPlayerController();
  }
  // Puts the hero at `at` (on the ground).
  void PlaceHero(const glm::vec3& at) { Hero().Owner().SetPosition(at); }
  int Held(ResourceType kind) { return GetPlayer().HaveResources(kind); }
  // Every node design of `kind` keeps only its base and `pieces` - 1 pieces to take.
  void TrimNodes(ResourceType kind, size_t pieces) {
    for (auto& design : layouts.nodes) {
      if (design.resourceType == kind) {
        // With `pieces` at 2 a node keeps its base and one piece, so one strike depletes it. A
        // number above the design's own count would add default pieces instead of trimming.
        design.pieces.resize(pieces);
      }
    }
  }
  // One collection of `kind` yields `units`.
  void SetYield(ResourceType kind, int units) {
    // The records are copied, edited and put into a new storage that replaces the old one. A kind
    // without a record changes nothing.
    std::vector<ResourcesCode::Resource> records = assets.resources.ResourcesList();
    for (auto& record : records) {
      if (record.ResourceType == kind) {
        record.ResourceCount = units;
      }
    }
    assets.resources = ResourcesCode::ResourcesStorage(std::move(records));
  }

  ResourcesCode::ResourceLayouts layouts = ShippedContent().layouts;
};

}  // namespace productiontest
