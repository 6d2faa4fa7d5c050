#pragma once

#include <utility>
#include <vector>

#include "game/effects/SomeSound.h"
#include "game/effects/SoundType.h"

namespace Common {
class AssetReader;
}

// The sound catalogue, in file order.
class SoundsStorage {
 public:
  SoundsStorage() = default;
  explicit SoundsStorage(std::vector<SomeSound> sounds) : someSounds_(std::move(sounds)) {}

  const std::vector<SomeSound>& SomeSounds() const { return someSounds_; }
  // The first record of `soundType` in list order; null when there is none.
  const SomeSound* GetConcreteSound(SoundManagerCode::SoundType soundType) const;

  // Reads the sound file ({"Sounds": [...]}).
  static SoundsStorage Read(Common::AssetReader& file);

 private:
  std::vector<SomeSound> someSounds_;
};
