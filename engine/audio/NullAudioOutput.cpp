/*
 * Stands in for a sound device by keeping books. Play logs each accepted request for good, but
 * keeps a voice under the returned id only when the sound lasts. Time passes only through Advance,
 * which ages one-shot voices and removes those that run out, while the other calls look a voice up
 * by id and do nothing when it is gone.
 */
#include "engine/audio/NullAudioOutput.h"

namespace engine {

AudioOutput::SourceId NullAudioOutput::Play(const AudioPlay& play) {
  if (!HasClip(play.clip)) {
    return kNoSource;
  }
  const std::string clip(play.clip);
  const auto found = clips_.find(clip);
  // While no clips are added any name gets this far, finds no entry and lasts 0 seconds.
  const float duration = found != clips_.end() ? found->second : 0.0f;
  const SourceId id = next_++;
  plays_.push_back(
      {clip, play.volume, play.loop, play.positional, play.position, id, play.maxDistance});
  // A one-shot without a duration is logged and gets an id, yet never counts as playing.
  if (play.loop || duration > 0) {
    voices_[id] = {duration, play.loop, play.volume, play.position};
  }
  return id;
}

void NullAudioOutput::Stop(SourceId source) {
  voices_.erase(source);
}

void NullAudioOutput::StopAll() {
  voices_.clear();
}

bool NullAudioOutput::IsPlaying(SourceId source) const {
  return voices_.count(source) != 0;
}

void NullAudioOutput::SetVolume(SourceId source, float volume) {
  if (auto it = voices_.find(source); it != voices_.end()) {
    it->second.volume = volume;
  }
}

void NullAudioOutput::SetPosition(SourceId source, const glm::vec3& position) {
  if (auto it = voices_.find(source); it != voices_.end()) {
    it->second.position = position;
  }
}

void NullAudioOutput::SetListener(const glm::vec3& position, const glm::vec3& /*right*/) {
  listener_ = position;
}

bool NullAudioOutput::HasClip(std::string_view clip) const {
  return !clip.empty() && (clips_.empty() || clips_.count(std::string(clip)) != 0);
}

void NullAudioOutput::AddClip(const std::string& clip, float durationSeconds) {
  clips_[clip] = durationSeconds;
}

void NullAudioOutput::Advance(float seconds) {
  if (paused_) {
    return;
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.loop) {
      it->second.remaining -= seconds;
    }
    // Erasing yields the next valid iterator, so removal cannot break the walk. A voice with 0.5 s
    // left goes at Advance(0.5), not one step later.
    it = !it->second.loop && it->second.remaining <= 0 ? voices_.erase(it) : std::next(it);
  }
}

size_t NullAudioOutput::PlayingCount() const {
  return voices_.size();
}

float NullAudioOutput::Volume(SourceId source) const {
  const auto it = voices_.find(source);
  return it != voices_.end() ? it->second.volume : 0.0f;
}

}  // namespace engine
