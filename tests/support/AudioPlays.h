#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/audio/NullAudioOutput.h"

namespace testsupport {

// How often `clip` was started on the output.
inline size_t PlaysOf(const engine::NullAudioOutput& audio, const std::string& clip) {
  return static_cast<size_t>(std::count_if(audio.Plays().begin(), audio.Plays().end(),
                                           [&](const auto& r) { return r.clip == clip; }));
}

// The output's volume of the last play of `clip` now; -1 when it is not playing.
inline float VolumeOf(const engine::NullAudioOutput& audio, const std::string& clip) {
  for (auto it = audio.Plays().rbegin(); it != audio.Plays().rend(); ++it) {
    if (it->clip == clip) {
      return audio.IsPlaying(it->source) ? audio.Volume(it->source) : -1.0f;
    }
  }
  return -1.0f;
}

}  // namespace testsupport
