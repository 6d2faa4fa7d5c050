#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace Environment {
struct IslandTile;
}

namespace Common {

class GameSession;
struct GameAssets;

// Builds the invasion's side of the scene from scene/invasion.json and the enemy catalogue: one
// template per enemy of the catalogue (body, navigation agent, collider, animator, hit-point
// bar, enemy controller with its tuning and behaviour states), the reward coins' template and
// their pool, and the one-time events standing on tiles (loot boxes and guards).
class InvasionBuilder {
 public:
  static void Build(engine::Scene& scene, GameSession& session, GameAssets& assets);
  // The loot box and the guard standing on `tile`, if it has them, under the tile's content.
  static void BuildEvents(engine::SceneObject& content, const Environment::IslandTile& tile,
                          GameSession& session, GameAssets& assets);
};

}  // namespace Common
