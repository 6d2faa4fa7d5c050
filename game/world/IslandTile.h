#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Hex.h"
#include "game/core/ResourceType.h"
#include "game/enemy/EnemyType.h"

namespace Environment {

// One tile of the island layout: its starting record, how it becomes payable and what stands on
// it. The tile's controller, building and markers are made from it when the scene is set up.
struct IslandTile {
  // A loot box lying on the tile: a one-time world event of the save game.
  struct Loot {
    int id = 0;
    int reward = 0;  // coins
  };
  // A guard (special enemy) standing on the tile: a one-time world event of the save game.
  struct Guard {
    int id = 0;
    Enemy::EnemyType enemy = Enemy::EnemyType::None;
  };

  std::string name;
  // Starting record: position, type, state, level, price, stockpile.
  Common::Hex start;
  // The tile whose opening makes this one payable; (0, 0) means none.
  glm::ivec2 activator{0, 0};
  // Tiles that open free with this one, in order.
  std::vector<glm::ivec2> opening;
  // The kind of the resource field's nodes or of the factory's goods (Resource, Fabric tiles).
  Common::ResourceType resource = Common::ResourceType::None;
  // How many resource nodes grow on a resource field.
  int nodes = 3;
  std::optional<Loot> loot;
  std::optional<Guard> guard;
};

}  // namespace Environment
