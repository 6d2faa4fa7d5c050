#pragma once

namespace Effects {

// Particle effect identifiers.
enum class ParticleType : int {
  None = 0,
  HitWood = 1,
  HitStone = 2,
  ProjectileHit = 3,
  EnemyDie = 4,
  EnemyHit = 5,
  PickUpCoin = 6,
};

}  // namespace Effects
