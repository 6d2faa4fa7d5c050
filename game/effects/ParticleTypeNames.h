#pragma once

#include <array>

#include "game/core/EnumNames.h"
#include "game/effects/ParticleType.h"

// The names asset files use for the particle types, in value order.
namespace Common::EnumNames {

inline constexpr std::array<EnumName<Effects::ParticleType>, 7> kParticleType{{
    {"None", Effects::ParticleType::None},
    {"HitWood", Effects::ParticleType::HitWood},
    {"HitStone", Effects::ParticleType::HitStone},
    {"ProjectileHit", Effects::ParticleType::ProjectileHit},
    {"EnemyDie", Effects::ParticleType::EnemyDie},
    {"EnemyHit", Effects::ParticleType::EnemyHit},
    {"PickUpCoin", Effects::ParticleType::PickUpCoin},
}};

}  // namespace Common::EnumNames
