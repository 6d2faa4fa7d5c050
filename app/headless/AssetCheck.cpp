#include "app/headless/AssetCheck.h"

#include "app/platform/AssetLocator.h"
#include "game/core/AssetErrors.h"
#include "game/session/GameContent.h"

std::string AssetCheck::Folder(const RunOptions& options) {
  return AssetLocator::ForThisProgram(options.assetDir);
}

AssetCheck::Outcome AssetCheck::Run(const std::string& folder) {
  Common::GameContent content;
  return Load(folder, content);
}

AssetCheck::Outcome AssetCheck::Load(const std::string& folder, Common::GameContent& content) {
  Common::AssetErrors errors;
  if (Common::GameContent::Load(folder, content, errors)) {
    return {0, "assets ok: " + std::to_string(content.assets.fileCount) + " files"};
  }
  std::string message;
  for (const std::string& line : errors.Messages()) {
    message += line + "\n";
  }
  message += "assets not ok: " + std::to_string(errors.Count()) +
             (errors.Count() == 1 ? " problem" : " problems") + " in " + folder;
  return {1, message};
}
