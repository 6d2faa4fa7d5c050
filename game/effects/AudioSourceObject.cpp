#include "game/effects/AudioSourceObject.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/PerScene.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/SomeSound.h"

namespace SoundManagerCode {
namespace {

// Clips are picked from a source of their own, one per scene: whether sounds play, or how many,
// never changes what the game's own random source gives the game.
struct ClipRandom {
  engine::Random random{0x50DD};
};

}  // namespace

void AudioSourceObject::Awake() {
  checkWait_ = engine::Wait::RealSeconds(static_cast<float>(dellayToCheskSoundMs) / 1000.0f);
}

void AudioSourceObject::PlaySound(const SomeSound* sound, bool isLoop, bool is3d) {
  if (sound == nullptr || sound->audioClip.empty()) {
    return;
  }
  StopSound();
  loop_ = isLoop;
  sourceSoundType_ = sound->soundType;
  isBusy_ = true;
  ++playNumber_;
  positional_ = is3d;
  reverbZoneMix_ = is3d ? 1.0f : 0.0f;
  dopplerLevel_ = is3d ? 1.0f : 0.0f;
  maxDistance_ = is3d ? spatial.maxDistance : kPlainMaxDistance;
  volume_ = sound->soundVolume;
  fade_ = 1;
  const auto count = static_cast<int>(sound->audioClip.size());
  const std::string& clip = sound->audioClip[static_cast<size_t>(
      engine::PerScene<ClipRandom>::Of(GetScene()).random.Range(0, count))];
  if (audioSource != nullptr) {
    engine::AudioPlay play;
    play.clip = clip;
    play.volume = sound->soundVolume;
    play.loop = isLoop;
    play.positional = is3d;
    play.position = Owner().Position();
    play.minDistance = spatial.minDistance;
    play.maxDistance = maxDistance_;
    voice_ = audioSource->Play(play);
  }
  if (!isLoop) {
    release_ = StartRoutine(ReleaseWhenDone());
  }
}

engine::Routine AudioSourceObject::ReleaseWhenDone() {
  // A source the output could not start is not playing: it is freed at the first check.
  while (audioSource != nullptr && audioSource->IsPlaying(voice_)) {
    co_await checkWait_;
  }
  release_.Forget();
  StopSound();
}

void AudioSourceObject::StopSound() {
  if (!release_.Empty()) {
    StopRoutine(release_);
  }
  if (audioSource != nullptr && voice_ != engine::AudioOutput::kNoSource) {
    audioSource->Stop(voice_);
  }
  voice_ = engine::AudioOutput::kNoSource;
  sourceSoundType_ = SoundType::None;
  loop_ = false;
  isBusy_ = false;
  positional_ = false;
}

void AudioSourceObject::StopSound(uint32_t playNumber) {
  if (isBusy_ && playNumber == playNumber_) {
    StopSound();
  }
}

void AudioSourceObject::MoveTo(const glm::vec3& position) {
  Owner().SetPosition(position);
  if (positional_ && audioSource != nullptr) {
    audioSource->SetPosition(voice_, position);
  }
}

void AudioSourceObject::SetFade(float fade) {
  fade = std::clamp(fade, 0.0f, 1.0f);
  if (fade == fade_) {
    return;
  }
  fade_ = fade;
  if (isBusy_ && audioSource != nullptr && voice_ != engine::AudioOutput::kNoSource) {
    audioSource->SetVolume(voice_, volume_ * fade_);
  }
}

// A source that is switched off or goes takes its sound with it: nothing is left playing that
// no one can stop.
void AudioSourceObject::OnDisable() {
  StopSound();
}

void AudioSourceObject::OnDestroy() {
  StopSound();
}

}  // namespace SoundManagerCode
