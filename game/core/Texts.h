#pragma once

#include <string>
#include <string_view>

#include "game/core/TextTable.h"

namespace engine {
class Scene;
}

namespace Common {

// The texts a scene shows: the language table the game was built with (GameScene::Build), the
// built-in Chinese texts when it was given none. Components read them by key:
//   Texts::Of(GetScene()).Get("hud.invasionBanner")
class Texts {
 public:
  // `table` is not owned: it outlives the scene (the loaded content holds it).
  static void Use(engine::Scene& scene, const TextTable& table);
  static const TextTable& Of(engine::Scene& scene);
  // The active scene's (the built-in ones outside any scene).
  static const TextTable& Active();
  static const TextTable& BuiltIn();
};

}  // namespace Common
