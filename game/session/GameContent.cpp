#include "game/session/GameContent.h"

#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"

namespace Common {

bool GameContent::Load(const std::string& folder, GameContent& out, AssetErrors& errors) {
  AssetLoader loader(folder);
  Environment::IslandLayout island;
  loader.AddFile(kIslandFile, [&island](AssetReader& file, const GameAssets& loaded) {
    island = Environment::IslandLayout::Read(file);
    loaded.tutorial.CheckIsland(island, file.Errors(), loaded.folder + "/config/tutorial.json");
  });
  ResourcesCode::ResourceLayouts layouts;
  AddResourceLayouts(loader, layouts);
  GameAssets assets;
  if (!loader.Load(assets, errors)) {
    return false;
  }
  out.assets = std::move(assets);
  out.island = std::move(island);
  out.layouts = std::move(layouts);
  return true;
}

void GameContent::AddResourceLayouts(AssetLoader& loader, ResourcesCode::ResourceLayouts& out) {
  loader.AddFile(ResourcesCode::ResourceLayouts::kFile,
                 [&out](AssetReader& file, const GameAssets& loaded) {
                   out = ResourcesCode::ResourceLayouts::Read(file, loaded.resources);
                 });
}

}  // namespace Common
