/*
 * Turns requests raised on static channels into plays on a pool of AudioSourceObjects. A request
 * passes the switch gate, takes the first idle source or makes one, and hands it the catalogue
 * record; a continuous request also starts a routine that stops the source once its condition
 * fails. Awake has to run before any of this, because the gate reads switches_ and the routines
 * wait on checkWait_. Update compares the switches with their values of the frame before and moves
 * the fades of the music.
 */
#include "game/effects/SoundManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/PerScene.h"
#include "engine/scene/Scene.h"
#include "game/effects/SomeSound.h"
#include "game/effects/SoundsStorage.h"

namespace SoundManagerCode {

SoundManager::Switches& SoundManager::ActiveSwitches() {
  return engine::PerScene<Switches>::Active();
}

bool SoundManager::CanPlayMusic() {
  return ActiveSwitches().music;
}

void SoundManager::SetCanPlayMusic(bool on) {
  ActiveSwitches().music = on;
}

bool SoundManager::CanPlaySounds() {
  return ActiveSwitches().sounds;
}

void SoundManager::SetCanPlaySounds(bool on) {
  ActiveSwitches().sounds = on;
}

bool SoundManager::GateOpen(SoundType soundType) const {
  return IsMusic(soundType) ? switches_->music : switches_->sounds;
}

void SoundManager::Awake() {
  switches_ = &engine::PerScene<Switches>::Of(GetScene());
  // Milliseconds become seconds, so the default 250 waits 0.25 s, in real time: loops are still
  // checked while the game's clock stands still.
  checkWait_ = engine::Wait::RealSeconds(static_cast<float>(dellayToCheskSoundMs) / 1000.0f);
  // Copied from the scene so that a switch already off at the start is not taken by the first
  // Update for one that has just been turned off.
  soundsWere_ = switches_->sounds;
  musicWas_ = switches_->music;
  // Room for twice the starting pool: with 10 sources it can grow to 20 before the vector
  // reallocates. The max keeps a negative count from turning into a huge size_t.
  audioSourceObjects_.reserve(static_cast<size_t>(std::max(deffaultAudioSourcesCount, 0)) * 2);
  for (int i = 0; i < deffaultAudioSourcesCount; ++i) {
    CreateSource();
  }
  PreloadClips();
}

// Every clip of the catalogue is read now, while the game loads: a clip read at its first play
// (the melody at level start, a theme at the first invasion) would stall that frame.
void SoundManager::PreloadClips() {
  if (audioOutput == nullptr || soundStorageSO == nullptr) {
    return;
  }
  for (const SomeSound& sound : soundStorageSO->SomeSounds()) {
    for (const std::string& clip : sound.audioClip) {
      audioOutput->Preload(clip);
    }
  }
}

void SoundManager::OnEnable() {
  // The channels are static and outlive this manager, so each subscription made here needs its
  // counterpart in OnDisable; otherwise a channel would go on calling a manager that is disabled
  // or gone.
  PlaySomeSoundOnce.Subscribe<&SoundManager::PlaySoundOnce>(this);
  PlaySomeSoundOnceAtPosition.Subscribe<&SoundManager::PlaySoundOnceAtPosition>(this);
  PlaySomeSoundContinuous.Subscribe<&SoundManager::PlaySoundContinuous>(this);
  PlaySomeSoundContinuousAtTransform.Subscribe<&SoundManager::PlaySoundContinuousAtTransform>(this);
  StopSomeSoundNow.Subscribe<&SoundManager::StopSomeSound>(this);
  StopAllSoundNow.Subscribe<&SoundManager::StopAllSound>(this);
  StopAllSoundWithoutMelodyNow.Subscribe<&SoundManager::StopAllSoundNotMusic>(this);
}

void SoundManager::OnDisable() {
  PlaySomeSoundOnce.Unsubscribe<&SoundManager::PlaySoundOnce>(this);
  PlaySomeSoundOnceAtPosition.Unsubscribe<&SoundManager::PlaySoundOnceAtPosition>(this);
  PlaySomeSoundContinuous.Unsubscribe<&SoundManager::PlaySoundContinuous>(this);
  PlaySomeSoundContinuousAtTransform.Unsubscribe<&SoundManager::PlaySoundContinuousAtTransform>(
      this);
  StopSomeSoundNow.Unsubscribe<&SoundManager::StopSomeSound>(this);
  StopAllSoundNow.Unsubscribe<&SoundManager::StopAllSound>(this);
  StopAllSoundWithoutMelodyNow.Unsubscribe<&SoundManager::StopAllSoundNotMusic>(this);
}

// The switches act in the frame they change: what they silence stops now, not at the next check.
void SoundManager::Update() {
  // Acts on the change from on to off, not on the off state, so the pool is not walked in every
  // silent frame. The remembered values are renewed after both tests.
  if (soundsWere_ && !switches_->sounds) {
    StopAllSoundNotMusic();
  }
  if (musicWas_ && !switches_->music) {
    StopWhere([](const AudioSourceObject& s) { return IsMusic(s.SourceSoundType()); });
  }
  soundsWere_ = switches_->sounds;
  musicWas_ = switches_->music;
  HoldMusicFloor(GetScene().GetTime().UnscaledDeltaTime());
}

int SoundManager::TopMusicRank() const {
  int top = -1;
  for (const engine::Ref<AudioSourceObject>& ref : audioSourceObjects_) {
    if (const AudioSourceObject* source = ref.Get(); source != nullptr && source->IsBusy()) {
      // Other sounds rank -1 and so never raise the result; with only those playing it stays -1
      // and HoldMusicFloor has nothing to do.
      top = std::max(top, MusicRank(source->SourceSoundType()));
    }
  }
  return top;
}

// One music is heard at a time: the highest-ranked of those playing fades up, the others fade
// down and wait, silent, where they are; when it ends the next one comes back.
void SoundManager::HoldMusicFloor(float seconds) {
  const int top = TopMusicRank();
  if (top < 0) {
    return;
  }
  // The share of a full fade that this frame covers: 0.03 s of 1.5 s is 0.02. A fade time of zero
  // or less gives 1, the whole change in a single frame.
  const float step = musicFadeSeconds > 0 ? seconds / musicFadeSeconds : 1.0f;
  for (const engine::Ref<AudioSourceObject>& ref : audioSourceObjects_) {
    AudioSourceObject* source = ref.Get();
    if (source == nullptr || !source->IsBusy() || !IsMusic(source->SourceSoundType())) {
      continue;
    }
    // With MainMelody (0) and InvasionMelody (1) both playing, top is 1: the invasion's source
    // gains a step and the melody's loses one.
    const bool heard = MusicRank(source->SourceSoundType()) == top;
    source->SetFade(source->Fade() + (heard ? step : -step));
  }
}

AudioSourceObject* SoundManager::CreateSource() {
  engine::SceneObject* parent = audioParent ? audioParent.Get() : &Owner();
  engine::SceneObject* made = GetScene().Instantiate(audioSourceTemplate, parent);
  AudioSourceObject* source = made != nullptr ? made->GetComponent<AudioSourceObject>() : nullptr;
  if (source == nullptr) {
    Problem("the template \"" + audioSourceTemplate + "\" makes no audio source");
    return nullptr;
  }
  source->audioSource = audioOutput;
  source->spatial = spatial;
  audioSourceObjects_.emplace_back(source);
  return source;
}

// Null comes back only when no source is idle and the template fails to make one, which is why the
// callers test the result before they use it.
AudioSourceObject* SoundManager::TakeFreeSource() {
  for (const engine::Ref<AudioSourceObject>& ref : audioSourceObjects_) {
    if (AudioSourceObject* source = ref.Get(); source != nullptr && !source->IsBusy()) {
      return source;
    }
  }
  return CreateSource();
}

bool SoundManager::CheckSource(SoundType soundType) const {
  for (const engine::Ref<AudioSourceObject>& ref : audioSourceObjects_) {
    if (const AudioSourceObject* source = ref.Get();
        source != nullptr && source->SourceSoundType() == soundType) {
      return source->IsBusy();
    }
  }
  return false;
}

// Null when no catalogue is set as well as when the type has no record. The callers hand it
// straight to PlaySound; those that loop then ask IsBusy whether a play really began.
const SomeSound* SoundManager::Record(SoundType soundType) const {
  return soundStorageSO != nullptr ? soundStorageSO->GetConcreteSound(soundType) : nullptr;
}

// Each distinct problem is written once: a fault that comes with every sound would flood the
// log, but a second, different one must still be seen.
void SoundManager::Problem(const std::string& what) {
  if (reportedProblems_.insert(what).second) {
    engine::Log::Error("Problem with SoundManager - " + what);
  }
}

void SoundManager::PlayOnce(SoundType soundType, const glm::vec3& position, bool is3d) {
  if (!GateOpen(soundType)) {
    return;
  }
  AudioSourceObject* source = TakeFreeSource();
  // Recorded before the null test, so FreeSource() answers null after a failed take. A request
  // stopped by the gate leaves the earlier source in place.
  freeSource_.Reset(source);
  if (source == nullptr) {
    return;
  }
  source->MoveTo(position);
  source->PlaySound(Record(soundType), false, is3d);
}

void SoundManager::PlaySoundOnce(SoundType soundType) {
  PlayOnce(soundType, Owner().Position(), false);
}

void SoundManager::PlaySoundOnceAtPosition(SoundType soundType, glm::vec3 position) {
  if (soundType != SoundType::None) {
    PlayOnce(soundType, position, true);
  }
}

void SoundManager::PlaySoundContinuous(SoundType soundType, const KeepPlaying& factor) {
  // An empty factor is refused here because calling an empty std::function throws, and the routine
  // would call it at its first check.
  if (CheckSource(soundType) || !GateOpen(soundType) || !factor) {
    return;
  }
  AudioSourceObject* source = TakeFreeSource();
  if (source == nullptr) {
    return;
  }
  source->PlaySound(Record(soundType), true, false);
  // The new play is busy by now and counts in TopMusicRank, hence the strict comparison:
  // MainMelody under InvasionMelody gives 0 < 1 and starts silent, while InvasionMelody itself
  // gives 1 < 1 and does not. The test for >= 0 spares ordinary sounds, whose -1 is below every
  // music.
  if (source->IsBusy() && MusicRank(soundType) >= 0 && MusicRank(soundType) < TopMusicRank()) {
    source->SetFade(0);  // under a music that is heard now: waits silent from the start
  }
  if (source->IsBusy()) {
    StartRoutine(KeepLooping(source, source->PlayNumber(), factor));
  }
}

void SoundManager::PlaySoundContinuousAtTransform(SoundType soundType, const KeepPlaying& factor,
                                                  engine::SceneObject& follow) {
  // Unlike PlaySoundContinuous, this does not look for the type among the sources already playing:
  // several objects can loop the same sound at once, each on a source of its own.
  if (!GateOpen(soundType) || !factor) {
    return;
  }
  AudioSourceObject* source = TakeFreeSource();
  if (source == nullptr) {
    return;
  }
  source->MoveTo(follow.Position());
  source->PlaySound(Record(soundType), true, true);
  if (source->IsBusy()) {
    StartRoutine(FollowLooping(source, source->PlayNumber(), factor, follow));
  }
}

// Each loop stops only its own play: a stop channel or a switch may already have freed the
// source, and another sound may have taken it since.
engine::Routine SoundManager::KeepLooping(engine::Ref<AudioSourceObject> source, uint32_t play,
                                          KeepPlaying factor) {
  // The source is tested first in every round, since it may have been destroyed during the wait
  // and the later conditions read through it. The factor is taken by value, so the coroutine keeps
  // its own copy after the request that passed it has returned.
  while (source && source->PlayNumber() == play && source->IsBusy() && factor() &&
         GateOpen(source->SourceSoundType())) {
    co_await checkWait_;
  }
  if (source) {
    source->StopSound(play);
  }
}

engine::Routine SoundManager::FollowLooping(engine::Ref<AudioSourceObject> source, uint32_t play,
                                            KeepPlaying factor,
                                            engine::Ref<engine::SceneObject> follow) {
  while (source && follow && source->PlayNumber() == play && source->IsBusy() && factor() &&
         GateOpen(source->SourceSoundType())) {
    // The sound follows in steps, one per check (every 0.25 s by default), not every frame. When
    // the followed object is gone the loop ends and the source is stopped below.
    source->MoveTo(follow->Position());
    co_await checkWait_;
  }
  if (source) {
    source->StopSound(play);
  }
}

// Defined here because its callers are all in this file; a call from another one would not link.
// Idle sources are matched and stopped too, not just busy ones.
template <typename Match>
void SoundManager::StopWhere(Match match) {
  for (const engine::Ref<AudioSourceObject>& ref : audioSourceObjects_) {
    if (AudioSourceObject* source = ref.Get(); source != nullptr && match(*source)) {
      source->StopSound();
    }
  }
}

// The routine of a stopped loop is not cancelled: it wakes at its next check, sees that its play
// is over and ends.
void SoundManager::StopSomeSound(SoundType soundType) {
  StopWhere([soundType](const AudioSourceObject& s) { return s.SourceSoundType() == soundType; });
}

void SoundManager::StopAllSound() {
  StopWhere([](const AudioSourceObject&) { return true; });
}

void SoundManager::StopAllSoundNotMusic() {
  StopWhere([](const AudioSourceObject& s) { return !IsMusic(s.SourceSoundType()); });
}

size_t SoundManager::BusyCount() const {
  size_t busy = 0;
  for (const engine::Ref<AudioSourceObject>& ref : audioSourceObjects_) {
    busy += ref && ref->IsBusy() ? 1u : 0u;
  }
  return busy;
}

}  // namespace SoundManagerCode
