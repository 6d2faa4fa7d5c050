#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/core/AssetErrors.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "tests/support/MemoryPlatform.h"

namespace testsupport {

// The whole game from the shipped assets in one scene, on in-memory platform services, for the
// suites that play it as a player would.
class ShippedGame : public MemoryPlatform {
 public:
  // Loads the shipped folder and builds the game with the random source seeded with `seed`;
  // false, with the problems in `errors`, when the assets do not load. `adjust`, when given,
  // changes the loaded content before the game is built from it.
  bool Build(uint64_t seed, const std::function<void(Common::GameContent&)>& adjust = {}) {
    if (!Common::GameContent::Load(HEXHOLD_TEST_ASSET_DIR, content, errors)) {
      return false;
    }
    if (adjust) {
      adjust(content);
    }
    engine::Random::Global().Seed(seed);
    Common::GameScene::Options options;
    content.ApplyTo(options);
    parts = Common::GameScene::Build(scene, content.assets, content.island, services, options);
    return true;
  }

  Common::GameContent content;
  Common::AssetErrors errors;
  engine::Scene scene;  // after what its components point at, so it goes first
  Common::GameScene::Parts parts;
};

}  // namespace testsupport
