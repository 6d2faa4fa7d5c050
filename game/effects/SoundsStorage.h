#pragma once

#include <utility>
#include <vector>

#include "game/effects/SomeSound.h"
#include "game/effects/SoundType.h"

namespace Common {
class AssetReader;
}

// The sound catalogue, in file order, and how positional sounds are heard.
class SoundsStorage {
 public:
  // A positional sound is heard fully up to `minDistance` from the camera's focus and fades
  // to silence at `maxDistance`.
  struct Positional {
    float minDistance = 4;
    float maxDistance = 25;
  };

  SoundsStorage() = default;
  explicit SoundsStorage(std::vector<SomeSound> sounds) : someSounds_(std::move(sounds)) {}

  const std::vector<SomeSound>& SomeSounds() const { return someSounds_; }
  const Positional& GetPositional() const { return positional_; }
  // The first record of `soundType` in list order; null when there is none.
  const SomeSound* GetConcreteSound(SoundManagerCode::SoundType soundType) const;

  // Reads the sound file ({"Sounds": [...], "Positional": {...}}).
  static SoundsStorage Read(Common::AssetReader& file);

 private:
  std::vector<SomeSound> someSounds_;
  Positional positional_;
};
