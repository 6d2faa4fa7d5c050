#include "headless/AssetCheck.h"

#include "core/AssetErrors.h"
#include "core/AssetLoader.h"
#include "core/GameAssets.h"

std::string AssetCheck::Folder(const RunOptions& options) {
  return options.assetDir.empty() ? Common::AssetLoader::DefaultFolder() : options.assetDir;
}

AssetCheck::Outcome AssetCheck::Run(const std::string& folder) {
  const Common::AssetLoader loader(folder);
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
