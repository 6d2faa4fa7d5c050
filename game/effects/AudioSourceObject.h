#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "game/effects/SoundType.h"

struct SomeSound;

namespace SoundManagerCode {

// One pooled audio source of the sound manager: plays one record of the catalogue at a time,
// once or looping, through the platform's audio output, heard from the object's position when
// positional. A one-shot source frees itself within one check period after its clip has ended.
class AudioSourceObject : public engine::Component {
 public:
  // How a positional source is heard: full up to `minDistance` from the listener, silent from
  // `maxDistance` on. A plain source is not spatialised (the template plays it flat), so it is
  // heard everywhere whatever its limit.
  struct Spatial {
    float minDistance = 4;
    float maxDistance = 25;
  };
  // The distance limit of a plain (not 3D) play.
  static constexpr float kPlainMaxDistance = 250;

  int dellayToCheskSoundMs = 250;              // period of the release check
  engine::AudioOutput* audioSource = nullptr;  // the output it plays through; none: stays silent
  Spatial spatial;

  SoundType SourceSoundType() const { return sourceSoundType_; }
  bool IsBusy() const { return isBusy_; }
  bool IsLooping() const { return loop_; }
  // Counts the plays of this source: names the present one, so a routine that started a sound
  // stops only its own and never the next one that took the source.
  uint32_t PlayNumber() const { return playNumber_; }
  // What the present play set on the source: a 3D play reverb-zone mix 1, Doppler level 1 and
  // the positional limit; a plain one 0, 0 and kPlainMaxDistance. The game has no reverb zones
  // and the outputs no Doppler shift, so the first two change nothing that is heard.
  float ReverbZoneMix() const { return reverbZoneMix_; }
  float DopplerLevel() const { return dopplerLevel_; }
  float MaxDistance() const { return maxDistance_; }

  // Plays one clip of `sound` (picked at random). Without a record or clips nothing plays and
  // the source stays free.
  void PlaySound(const SomeSound* sound, bool isLoop, bool is3d);
  void StopSound();
  // Stops the sound only while it is the play numbered `playNumber`.
  void StopSound(uint32_t playNumber);
  // Moves the source, and its positional sound with it.
  void MoveTo(const glm::vec3& position);
  // A share (0 to 1) of the record's volume the present sound plays at: the sound manager fades
  // one music under another with it. Each play starts at 1.
  void SetFade(float fade);
  float Fade() const { return fade_; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ReleaseWhenDone();

  engine::Wait checkWait_;
  engine::RoutineHandle release_;
  engine::AudioOutput::SourceId voice_ = engine::AudioOutput::kNoSource;
  SoundType sourceSoundType_ = SoundType::None;
  uint32_t playNumber_ = 0;
  bool isBusy_ = false;
  bool loop_ = false;
  bool positional_ = false;
  float reverbZoneMix_ = 0;
  float dopplerLevel_ = 0;
  float maxDistance_ = kPlainMaxDistance;
  float volume_ = 1;  // the record's
  float fade_ = 1;
};

}  // namespace SoundManagerCode
