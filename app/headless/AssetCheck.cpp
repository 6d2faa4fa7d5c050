#include "app/headless/AssetCheck.h"

#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameAssets.h"
#include "game/session/GameContent.h"

std::string AssetCheck::Folder(const RunOptions& options) {
  return options.assetDir.empty() ? Common::AssetLoader::DefaultFolder() : options.assetDir;
}

AssetCheck::Outcome AssetCheck::Run(const std::string& folder) {
  Common::AssetLoader loader(folder);
  // The scene files as well: the island (checked against the tutorial that leads through it),
  // the shapes of its resource nodes, the looks of its tiles and the hero's design.
  Common::GameContent content;
  Common::GameContent::AddSceneFiles(loader, content);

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
