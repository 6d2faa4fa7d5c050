#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/client/MasterLimiter.h"
#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

// engine::AudioOutput on SDL2_mixer: each source is a mixer channel; clips are WAV files loaded
// when preloaded or on first use from the clip folders (the asset folder first, which holds the
// installed sounds, then the build's generated ones) and kept. Positional sources get their volume
// and panning from the listener every Update(). The mixer sums the channels in float, so nothing
// saturates on the way; the sum then goes through the MasterLimiter (headroom and a ceiling under
// full scale), so no sample clips however many sounds play at once. Without an audio device it says
// so once and plays nothing.
class SdlAudioOutput : public engine::AudioOutput {
 public:
  static constexpr int kChannels = 32;

  explicit SdlAudioOutput(std::vector<std::string> clipFolders);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the device; false (with a log line) when there is none.
  bool Open();
  bool IsOpen() const { return open_; }
  // Once a frame: positional volumes and panning.
  void Update();

  SourceId Play(const engine::AudioPlay& play) override;
  void Stop(SourceId source) override;
  void StopAll() override;
  bool IsPlaying(SourceId source) const override;
  void SetVolume(SourceId source, float volume) override;
  void SetPosition(SourceId source, const glm::vec3& position) override;
  void SetListener(const glm::vec3& position, const glm::vec3& right) override;
  bool HasClip(std::string_view clip) const override;
  // Loads the clip now (once the device is open), as its first play would.
  void Preload(std::string_view clip) override;
  void SetPaused(bool paused) override;

  // Whether a clip name is a plain relative path inside a clip folder ("sounds/coin_1.wav").
  static bool IsSafeClipName(std::string_view clip);
  // The master stage, once the device is open (none before).
  const MasterLimiter* Limiter() const { return limiter_.get(); }

 private:
  struct Channel {
    uint32_t generation = 0;
    bool positional = false;
    float volume = 1;
    glm::vec3 position{0, 0, 0};
    float minDistance = 2;
    float maxDistance = 25;
  };

  static void PostMix(void* self, uint8_t* stream, int bytes);
  Mix_Chunk* Clip(std::string_view clip) const;
  int ChannelOf(SourceId source) const;
  void Apply(int channel);

  std::vector<std::string> folders_;
  // Looked up by the clip's name as given, so playing a known clip builds no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  mutable std::unordered_map<std::string, Mix_Chunk*, NameHash, std::equal_to<>>
      clips_;  // nullptr: tried and missing
  std::array<Channel, kChannels> channels_{};
  glm::vec3 listener_{0, 0, 0};
  glm::vec3 listenerRight_{1, 0, 0};
  std::unique_ptr<MasterLimiter> limiter_;
  bool floatMix_ = true;
  int mixChannels_ = 2;
  bool open_ = false;
  bool paused_ = false;
};
