#pragma once

#include <array>

#include "game/core/EnumNames.h"
#include "game/enemy/EnemyType.h"

// The names asset files use for the enemy kinds, in value order.
namespace Common::EnumNames {

using Common::EnumName;

inline constexpr std::array<EnumName<Enemy::EnemyType>, 4> kEnemyType{{
    {"None", Enemy::EnemyType::None},
    {"Lizard", Enemy::EnemyType::Lizard},
    {"Werewolf", Enemy::EnemyType::Werewolf},
    {"BlackKnight", Enemy::EnemyType::BlackKnight},
}};

}  // namespace Common::EnumNames
