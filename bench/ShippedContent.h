#pragma once

#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameContent.h"

namespace bench {

// The shipped content, loaded once per benchmark program. Benchmarks may tune its game
// parameters before they build a scene from it.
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

}  // namespace bench
