#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

namespace engine {

// One sound to start.
struct AudioPlay {
  std::string_view clip;  // clip name: the path under the asset folder, e.g. "sounds/coin_1.wav"
  float volume = 1;       // 0..1
  bool loop = false;
  // A positional ("3D") source is heard from where it stands: full volume up to minDistance
  // from the listener, fading linearly to silence at maxDistance, panned left or right.
  bool positional = false;
  glm::vec3 position{0, 0, 0};
  float minDistance = 2;
  float maxDistance = 25;
};

// The audio device as the game sees it: play a clip by name, once or looping, at a volume,
// optionally at a place in the world; stop it; move the listener. The desktop client plays
// through SDL2_mixer; tests and the headless runner use NullAudioOutput.
class AudioOutput {
 public:
  using SourceId = uint32_t;
  static constexpr SourceId kNoSource = 0;

  // How a positional source is heard by the listener.
  struct Spatial {
    float gain = 1;  // 0..1
    float pan = 0;   // -1 left .. 1 right
  };

  virtual ~AudioOutput() = default;

  // Starts a sound; kNoSource when nothing plays (unknown clip, every channel busy).
  virtual SourceId Play(const AudioPlay& play) = 0;
  // Stopping a source that has ended or never was does nothing.
  virtual void Stop(SourceId source) = 0;
  virtual void StopAll() = 0;
  virtual bool IsPlaying(SourceId source) const = 0;
  virtual void SetVolume(SourceId source, float volume) = 0;
  virtual void SetPosition(SourceId source, const glm::vec3& position) = 0;
  // The listener's place and its right-hand direction (for panning).
  virtual void SetListener(const glm::vec3& position, const glm::vec3& right) = 0;
  virtual bool HasClip(std::string_view clip) const = 0;
  // Readies a clip ahead of its first play (a file read and decoded at load time, not in the
  // frame that first plays it). Where clips cost nothing to start, nothing.
  virtual void Preload(std::string_view clip) { static_cast<void>(clip); }
  // Pauses or resumes every sound (the application's pause).
  virtual void SetPaused(bool paused) = 0;

  // Linear fall-off: 1 up to minDistance, 0 from maxDistance on.
  static float Falloff(float distance, float minDistance, float maxDistance);
  static Spatial Spatialize(const glm::vec3& listener, const glm::vec3& listenerRight,
                            const glm::vec3& source, float minDistance, float maxDistance);
};

}  // namespace engine
