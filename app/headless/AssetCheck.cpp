#include "app/headless/AssetCheck.h"

#include "game/core/AssetErrors.h"
#include "game/resources/ResourceLayouts.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameAssets.h"
#include "game/session/GameContent.h"
#include "game/world/IslandLayout.h"

std::string AssetCheck::Folder(const RunOptions& options) {
  return options.assetDir.empty() ? Common::AssetLoader::DefaultFolder() : options.assetDir;
}

AssetCheck::Outcome AssetCheck::Run(const std::string& folder) {
  Common::AssetLoader loader(folder);
  // The scene files as well: the island (checked against the tutorial that leads through it)
  // and the shapes of its resource nodes.
  Environment::IslandLayout island;
  loader.AddFile(
      "scene/island.json", [&island](Common::AssetReader& file, const Common::GameAssets& loaded) {
        island = Environment::IslandLayout::Read(file);
        loaded.tutorial.CheckIsland(island, file.Errors(), loaded.folder + "/config/tutorial.json");
      });
  ResourcesCode::ResourceLayouts layouts;
  Common::GameContent::AddResourceLayouts(loader, layouts);

  Common::GameAssets assets;
  Common::AssetErrors errors;
  if (loader.Load(assets, errors)) {
    return {0, "assets ok: " + std::to_string(assets.fileCount) + " files"};
  }
  std::string message;
  for (const std::string& line : errors.Messages()) {
    message += line + "\n";
  }
  message += "assets not ok: " + std::to_string(errors.Count()) +
             (errors.Count() == 1 ? " problem" : " problems") + " in " + loader.Folder();
  return {1, message};
}
