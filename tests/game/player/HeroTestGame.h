#pragma once

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickInput.h"
#include "game/core/DependencyContainer.h"
#include "game/player/PlayerController.h"
#include "game/world/HexGrid.h"
#include "tests/support/TestIsland.h"

// A small running game with the hero in it: the castle amid two rings of open meadows, one tile
// for sale east of them, (3, 0), and behind it the fogged (4, 0). Stepped at 60 frames a second,
// with the shipped animations.
namespace herotest {

using testisland::HexState;
using testisland::HexType;
using testisland::Tile;

inline std::vector<Environment::IslandTile> SmallIsland() {
  std::vector<Environment::IslandTile> tiles;
  for (int y = -2; y <= 2; ++y) {
    for (int x = -3; x <= 3; ++x) {
      const int distance = Environment::HexGrid::Distance({0, 0}, {x, y});
      if (distance == 0) {
        tiles.push_back(Tile({0, 0}, HexType::Castle, HexState::Open));
      } else if (distance <= 2) {
        tiles.push_back(Tile({x, y}, HexType::None, HexState::Open));
      }
    }
  }
  tiles.push_back(Tile({3, 0}, HexType::None, HexState::Available, 10));
  tiles.push_back(Tile({4, 0}, HexType::None, HexState::Hidden, 20, {3, 0}));
  return tiles;
}

class HeroGame {
 public:
  explicit HeroGame(std::vector<Environment::IslandTile> tiles = SmallIsland())
      : game(std::move(tiles)) {
    game.dt = 1.0f / 60.0f;
    game.assets.folder = HEXHOLD_ASSET_DIR;  // the horse's and the rider's animations
    Common::GameBaseParameters parameters;
    parameters.PeriodDuration = 1000;  // no invasion unless a test starts one
    game.SetParameters(parameters);
  }

  void Start() { game.Start(); }
  void Step(int frames = 1) { game.Step(frames); }
  void Seconds(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  Common::DependencyContainer& Container() { return game.parts.session->Dependencies(); }
  PlayerCode::PlayerController& Hero() { return *Container().GetPlayerController(); }
  engine::SceneObject& HeroObject() { return Hero().Owner(); }
  engine::Joystick& Joystick() { return *Container().Joystick()->GetComponent<engine::Joystick>(); }
  // The stick, as the keys or a gamepad give it (every frame until changed).
  void Stick(glm::vec2 direction) {
    game.scene.Service<engine::JoystickInput>().SetAxis(direction);
  }
  glm::vec3 TileCenter(glm::ivec2 at) const {
    return Environment::HexGrid::WorldPosition(at, 2.0f);
  }

  // A stand-in enemy, registered with the world and targetable.
  testisland::TestEnemy& AddEnemy(const glm::vec3& at, int hp = 10) {
    engine::SceneObject& object = game.scene.CreateObject("Enemy");
    object.SetTag("Enemy");
    object.SetPosition(at);
    testisland::TestEnemy& enemy = object.AddComponent<testisland::TestEnemy>();
    enemy.hp = hp;
    game.World().AddEnemy(enemy);
    return enemy;
  }

  testisland::TestGame game;
};

}  // namespace herotest
