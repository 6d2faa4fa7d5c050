#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Common {

class GameSession;
struct GameAssets;

// Builds the defence standing on the tiles from scene/invasion.json: the castle (its body, the
// attack points round it, the upgrade zone with its ring and its world-space bar, the tutorial's
// pointer, its cannons) on the castle tile's content; a tower (body, turning platform, pitching
// barrel, muzzles, upgrade zone and bar) on a tower tile's; and the shells' template.
class DefenceBuilder {
 public:
  static constexpr const char* kShellTemplate = "Shell";
  // The names of the bars' upgrade buttons, which scripts, tests and the gamepad find them by.
  static constexpr const char* kCastleButton = "CastleUpgradeButton";
  static constexpr const char* kTowerButton = "TurretUpgradeButton";

  // `heroRadius` is the hero mover's: the upgrade zone's ring shows how far its trigger reaches
  // him.
  static void BuildCastle(engine::SceneObject& content, GameSession& session, GameAssets& assets,
                          float heroRadius);
  static void BuildTower(engine::SceneObject& content, GameSession& session, GameAssets& assets,
                         float heroRadius);
  static void AddShellTemplate(engine::Scene& scene, GameSession& session,
                               const GameAssets& assets);
};

}  // namespace Common
