#pragma once

#include <string>

#include "game/resources/ResourceLayouts.h"
#include "game/session/GameAssets.h"
#include "game/world/IslandLayout.h"

namespace Common {

class AssetErrors;
class AssetLoader;

// Everything a game scene is made from: the catalogues of the asset folder, the island (checked
// against the tutorial that leads through it) and the shapes of its resource nodes. Loaded and
// checked together; nothing of it is used unless all of it is sound.
struct GameContent {
  // The island file inside the asset folder.
  static constexpr const char* kIslandFile = "scene/island.json";

  GameAssets assets;
  Environment::IslandLayout island;
  ResourcesCode::ResourceLayouts layouts;

  // Loads `folder` into `out`. On any problem `out` is left as it was, false is returned and
  // `errors` holds one message per problem.
  static bool Load(const std::string& folder, GameContent& out, AssetErrors& errors);
  // Has `loader` read the resource node layouts into `out` once the catalogues are loaded.
  static void AddResourceLayouts(AssetLoader& loader, ResourcesCode::ResourceLayouts& out);
};

}  // namespace Common
