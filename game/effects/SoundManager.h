#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "game/effects/SoundType.h"

namespace engine {
class SceneObject;
}

namespace SoundManagerCode {

// Plays every sound of the game by type. Requests arrive on the channels below; nobody else
// holds an audio source.
class SoundManager : public engine::Component {
 public:
  // Asked again and again while a looping sound plays; the loop ends when it answers false.
  using KeepPlaying = std::function<bool()>;

  static inline engine::Channel<SoundType> PlaySomeSoundOnce;
  static inline engine::Channel<SoundType, glm::vec3> PlaySomeSoundOnceAtPosition;
  static inline engine::Channel<SoundType, const KeepPlaying&> PlaySomeSoundContinuous;
  static inline engine::Channel<SoundType, const KeepPlaying&, engine::SceneObject&>
      PlaySomeSoundContinuousAtTransform;
  static inline engine::Channel<SoundType> StopSomeSoundNow;
  static inline engine::Channel<> StopAllSoundNow;
  static inline engine::Channel<> StopAllSoundWithoutMelodyNow;

  // The player's switches: music gates MainMelody, sounds gate every other type.
  static inline bool CanPlayMusic = true;
  static inline bool CanPlaySounds = true;
};

}  // namespace SoundManagerCode
