/*
 * Builds the content in locals and moves it into the result only once the loader has succeeded.
 */
#include "core/GameContent.h"

#include "core/AssetErrors.h"
#include "core/AssetLoader.h"

namespace Common {

bool GameContent::Load(const std::string& folder, GameContent& out, AssetErrors& errors) {
  AssetLoader loader(folder);
  Environment::IslandLayout island;
  // The callback holds `island` by reference, so that local has to stay alive until loader.Load
  // returns. The tutorial check needs the island read just before it.
  loader.AddFile(kIslandFile, [&island](AssetReader& file, const GameAssets& loaded) {
    island = Environment::IslandLayout::Read(file);
    loaded.tutorial.CheckIsland(island, file.Errors(), loaded.folder + "/config/tutorial.json");
  });
  ResourcesCode::ResourceLayouts layouts;
  ResourcesCode::ResourceLayouts::AddTo(loader, layouts);
  GameAssets assets;
  if (!loader.Load(assets, errors)) {
    return false;
  }
  out.assets = std::move(assets);
  out.island = std::move(island);
  out.layouts = std::move(layouts);
  return true;
}

}  // namespace Common
