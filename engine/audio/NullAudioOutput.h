#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// An audio output that plays nothing and remembers every request: for tests and the headless
// runner. A looping source plays until stopped; a one-shot source plays for its clip's duration
// (0 unless set), measured by Advance().
class NullAudioOutput : public AudioOutput {
 public:
  struct Record {
    std::string clip;
    float volume;
    bool loop;
    bool positional;
    glm::vec3 position;
    SourceId source;
    float maxDistance;
  };

  SourceId Play(const AudioPlay& play) override;
  void Stop(SourceId source) override;
  void StopAll() override;
  bool IsPlaying(SourceId source) const override;
  void SetVolume(SourceId source, float volume) override;
  void SetPosition(SourceId source, const glm::vec3& position) override;
  void SetListener(const glm::vec3& position, const glm::vec3& right) override;
  bool HasClip(std::string_view clip) const override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void Preload(std::string_view clip) override { preloads_.emplace_back(clip); }

  // With clips added, only those exist; with none added, every clip exists.
  void AddClip(const std::string& clip, float durationSeconds = 0);
  void Advance(float seconds);

  const std::vector<Record>& Plays() const { return plays_; }
  // The clips readied ahead, in the order asked.
  const std::vector<std::string>& Preloads() const { return preloads_; }
  size_t PlayingCount() const;
  bool Paused() const { return paused_; }
  const glm::vec3& ListenerPosition() const { return listener_; }
  float Volume(SourceId source) const;

 private:
  struct Voice {
    float remaining;
    bool loop;
    float volume;
    glm::vec3 position;
  };

  std::unordered_map<std::string, float> clips_;
  std::unordered_map<SourceId, Voice> voices_;
  std::vector<Record> plays_;
  std::vector<std::string> preloads_;
  SourceId next_ = 1;
  glm::vec3 listener_{0, 0, 0};
  bool paused_ = false;
};

}  // namespace engine
