#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/effects/AudioSourceObject.h"
#include "game/effects/SoundType.h"

class SoundsStorage;

namespace engine {
class AudioOutput;
class SceneObject;
}  // namespace engine

namespace SoundManagerCode {

// Plays every sound of the game by type. Requests arrive on the channels below; nobody else holds
// an audio source. Every clip of the catalogue is readied on the output when the manager is created
// (the game's loading), none at its first play. The pool of sources is made when the manager is
// created and grows by one whenever every source is busy; it never shrinks. One-shot sounds take
// the first free source; a continuous sound keeps its source for as long as its requester's
// condition holds, checked every `dellayToCheskSoundMs`. The player's switches are obeyed at once:
// switching sounds off stops every sound but the music in that frame, switching music off the
// music. One music is heard at a time: of those playing, the highest-ranked (MusicRank: the fall's
// over the invasion's over the day's melody) fades up over `musicFadeSeconds`, the others fade down
// and keep their place until it ends.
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

  // The player's switches: music gates the music types, sounds gate every other type. They belong
  // to the active scene (engine::Scene::Active()); a manager obeys those of its own scene. Both
  // start on.
  static bool CanPlayMusic();
  static void SetCanPlayMusic(bool on);
  static bool CanPlaySounds();
  static void SetCanPlaySounds(bool on);

  // Set up before the manager is created.
  const SoundsStorage* soundStorageSO = nullptr;
  std::string audioSourceTemplate;  // template of a pooled source (an AudioSourceObject on it)
  engine::Ref<engine::SceneObject> audioParent;  // where the pooled sources live; none: here
  engine::AudioOutput* audioOutput = nullptr;    // given to every source
  AudioSourceObject::Spatial spatial;            // how positional sources are heard
  int deffaultAudioSourcesCount = 10;
  int dellayToCheskSoundMs = 250;
  float musicFadeSeconds = 1.5f;  // of real time, from silent to full

  // Whether the switches of this manager's scene let `soundType` play.
  bool GateOpen(SoundType soundType) const;

  void PlaySoundOnce(SoundType soundType);
  void PlaySoundOnceAtPosition(SoundType soundType, glm::vec3 position);
  void PlaySoundContinuous(SoundType soundType, const KeepPlaying& factor);
  void PlaySoundContinuousAtTransform(SoundType soundType, const KeepPlaying& factor,
                                      engine::SceneObject& follow);
  void StopSomeSound(SoundType soundType);
  void StopAllSound();
  void StopAllSoundNotMusic();

  const std::vector<engine::Ref<AudioSourceObject>>& AudioSourceObjects() const {
    return audioSourceObjects_;
  }
  // The source taken by the last one-shot request.
  AudioSourceObject* FreeSource() const { return freeSource_.Get(); }
  size_t BusyCount() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool CheckSource(SoundType soundType) const;
  int TopMusicRank() const;  // of the music playing; -1 for none
  void HoldMusicFloor(float seconds);
  AudioSourceObject* TakeFreeSource();
  AudioSourceObject* CreateSource();
  void PreloadClips();
  const SomeSound* Record(SoundType soundType) const;
  void Problem(const std::string& what);
  void PlayOnce(SoundType soundType, const glm::vec3& position, bool is3d);
  engine::Routine KeepLooping(engine::Ref<AudioSourceObject> source, uint32_t play,
                              KeepPlaying factor);
  engine::Routine FollowLooping(engine::Ref<AudioSourceObject> source, uint32_t play,
                                KeepPlaying factor, engine::Ref<engine::SceneObject> follow);
  template <typename Match>
  void StopWhere(Match match);

  std::vector<engine::Ref<AudioSourceObject>> audioSourceObjects_;
  engine::Ref<AudioSourceObject> freeSource_;
  engine::Wait checkWait_;
  // What a scene keeps of the switches.
  struct Switches {
    bool music = true;
    bool sounds = true;
  };
  static Switches& ActiveSwitches();

  const Switches* switches_ = nullptr;  // the scene's, from Awake
  bool soundsWere_ = true;
  bool musicWas_ = true;
  std::set<std::string> reportedProblems_;
};

}  // namespace SoundManagerCode
