#pragma once

#include <utility>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "game/effects/ParticleType.h"

namespace Common {
class AssetReader;
}

namespace Effects {

// The particle looks: one burst per particle type, in file order.
class ParticlesStorage {
 public:
  struct Look {
    ParticleType particleType = ParticleType::None;
    engine::ParticleEmitter emitter;
  };

  // The types the game requests, which must have a look.
  static constexpr ParticleType kRequested[] = {ParticleType::ProjectileHit,
                                                ParticleType::EnemyHit};

  ParticlesStorage() = default;
  explicit ParticlesStorage(std::vector<Look> looks) : looks_(std::move(looks)) {}

  const std::vector<Look>& Looks() const { return looks_; }
  // The look of `type`; null when there is none.
  const Look* GetLook(ParticleType type) const;

  // Reads the particle file ({"Particles": [...]}).
  static ParticlesStorage Read(Common::AssetReader& file);

 private:
  std::vector<Look> looks_;
};

}  // namespace Effects
