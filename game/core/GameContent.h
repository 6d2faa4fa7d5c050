#pragma once

#include <string>

#include "core/GameAssets.h"
#include "world/IslandLayout.h"

namespace Common {

class AssetErrors;

// Everything a game scene is made from: the catalogues of the asset folder and the island.
// Loaded and checked together; nothing of it is used unless all of it is sound.
struct GameContent {
  // The island file inside the asset folder.
  static constexpr const char* kIslandFile = "scene/island.json";

  GameAssets assets;
  Environment::IslandLayout island;

  // Loads `folder` into `out`. On any problem `out` is left as it was, false is returned and
  // `errors` holds one message per problem.
  static bool Load(const std::string& folder, GameContent& out, AssetErrors& errors);
};

}  // namespace Common
