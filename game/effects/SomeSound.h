#pragma once

#include <string>
#include <vector>

#include "game/effects/SoundType.h"

// One record of the sound catalogue: the clips of a sound type (one is picked at random on every
// play) and their volume. Clip names are files inside the asset folder ("sounds/coin_1.wav").
struct SomeSound {
  SoundManagerCode::SoundType soundType = SoundManagerCode::SoundType::None;
  float soundVolume = 1.0f;
  std::vector<std::string> audioClip;
};
