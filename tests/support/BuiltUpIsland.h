#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game/core/Hex.h"
#include "game/core/HexState.h"
#include "game/core/HexType.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"
#include "game/world/HexController.h"
#include "tests/support/ShippedContent.h"

namespace testsupport {

// The save text of a game past its tutorial, on the shipped island.
inline constexpr const char* kPastTutorialSave =
    R"({"<TutorialStep>k__BackingField":99,"<IsTutorialComplite>k__BackingField":true})";

// The level of the castle on a built-up island; every other building stands as far below it as
// its kind's castle requirement asks.
inline constexpr int kBuiltUpCastleLevel = 10;

// Builds the shipped game, in its shipped looks, from the save text in `store` (seeded alike
// every time).
inline Common::GameScene::Parts BuildShippedGame(engine::Scene& scene, engine::KeyValueStore& store,
                                                 const engine::PlatformServices* base = nullptr) {
  engine::Random::Global().Seed(7);
  engine::PlatformServices services = base != nullptr ? *base : engine::PlatformServices{};
  services.keyValueStore = &store;
  Common::GameScene::Options options;
  ShippedContent().ApplyTo(options);
  // The shipped looks of the island, the hero, the factories and the texts, as a player sees
  // them; the built-in loading screen and ads, which start the level at once.
  options.screens = nullptr;
  options.ads = nullptr;
  options.promoFillingTime = 0;
  return Common::GameScene::Build(scene, ShippedContent().assets, ShippedContent().island, services,
                                  options);
}

// The save text of the shipped island past its tutorial with `days` survived; built up: every
// tile open and every building at its highest level.
inline std::string ShippedSaveText(int days, bool builtUp) {
  engine::MemoryKeyValueStore store;
  store.Set(Common::PlayerStorage::kDefaultSaveKey, kPastTutorialSave);
  engine::Scene scene;
  const Common::GameScene::Parts parts = BuildShippedGame(scene, store);
  scene.Step(1.0f / 60);
  if (builtUp) {
    for (Environment::HexController* hex : parts.hexes) {
      if (hex->ConcreteHex()->GetHexState() != Environment::HexState::Open) {
        hex->OpenHex();
      }
    }
    scene.Step(1.0f / 60);
    for (Environment::HexController* hex : parts.hexes) {
      Common::Hex& tile = *hex->ConcreteHex();
      const Environment::HexType type = tile.GetHexType();
      if (type == Environment::HexType::Castle) {
        tile.SetHexLevel(kBuiltUpCastleLevel);
        continue;
      }
      for (const Common::BuildingSettings& s :
           ShippedContent().assets.game.BuildingSettingsList()) {
        if (s.BuildingType == type) {
          tile.SetHexLevel(std::max(1, kBuiltUpCastleLevel - s.CastleDependency));
        }
      }
    }
  }
  parts.session->Players().ConcretePlayer().SetSurvivalDays(days);
  parts.session->Players().SavePlayer();
  return store.Get(Common::PlayerStorage::kDefaultSaveKey).value_or("");
}

// Tunes `assets` for an invasion from the first frame that never ends and spawns nothing by
// itself, at a castle that cannot fall, with `points` attack points on a ring of `radius` and
// `pool` pooled enemies of each kind.
inline void HoldEndlessInvasion(Common::GameAssets& assets, int points, float radius, int pool) {
  Common::GameBaseParameters parameters = assets.game.GameBaseParameters();
  parameters.PeriodDuration = 0;
  parameters.InvasionDuration = 1e9f;
  parameters.BaseTimeBetweenEnemies = 1e9f;
  parameters.MinimumTimeBetweenEnemies = 1e9f;
  assets.game = Common::GameStorage(parameters, assets.game.BuildingSettingsList());
  assets.invasion.castle.baseHP = 1000000000;
  assets.invasion.castle.attackPointCount = points;
  assets.invasion.castle.attackPointRadius = radius;
  assets.invasion.enemyPool = pool;
}

}  // namespace testsupport
