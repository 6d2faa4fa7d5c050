#pragma once

#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameContent.h"

namespace testsupport {

// The shipped folder's content, loaded once per program; problems go to the engine log (the
// asset suites report them one by one). Benchmarks may tune its game parameters before they
// build a scene from it; tests read it through testisland::ShippedContent.
inline Common::GameContent& ShippedContent() {
  static Common::GameContent content = [] {
    Common::GameContent loaded;
    Common::AssetErrors errors;
    if (!Common::GameContent::Load(Common::AssetLoader::DefaultFolder(), loaded, errors)) {
      errors.WriteToLog();
    }
    return loaded;
  }();
  return content;
}

}  // namespace testsupport
