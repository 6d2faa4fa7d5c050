#pragma once

namespace engine {
class SceneObject;
}

namespace Common {

class GameSession;
struct GameAssets;

// Builds the defence standing on the tiles from scene/invasion.json: the castle (its body, the
// attack points round it, the upgrade zone with its ring and its world-space bar, the tutorial's
// pointer) on the castle tile's content.
class DefenceBuilder {
 public:
  static void BuildCastle(engine::SceneObject& content, GameSession& session, GameAssets& assets);
};

}  // namespace Common
