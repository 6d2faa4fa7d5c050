/*
 * Plays clips on mixer channels and hands out ids that stop matching once their channel is reused.
 * Play looks the clip up in a cache that loads on first use, starts it on a free channel, records
 * its settings there and has Apply turn them into mixer volume and panning. Update repeats that
 * for playing positional channels, so listener and position changes are heard from the next
 * Update. The mixed sum passes through the limiter in PostMix on the audio thread. Until Open
 * succeeds, Play returns kNoSource and no clip is loaded.
 */
#include "app/client/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "app/client/AlsaMessages.h"
#include "engine/core/Log.h"

namespace {

// An id holds the channel plus one in its low 8 bits and the channel's generation above them:
// channel 0 at generation 1 gives 257.
constexpr uint32_t kGenerationShift = 8;

}  // namespace

SdlAudioOutput::SdlAudioOutput(std::vector<std::string> clipFolders)
    : folders_(std::move(clipFolders)) {}

// The order matters: the callback is removed before the limiter it uses goes away, and channels
// are halted before the chunks they play from are freed. Chunks go before Mix_CloseAudio, while
// the mixer is still open.
SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) {
    return;
  }
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : clips_) {
    if (chunk != nullptr) {
      Mix_FreeChunk(chunk);
    }
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open() {
  AlsaMessages::Silence();  // our own warning below says it once
  // Float mixing: the sum of the channels keeps its true size for the limiter (a 16-bit mix
  // would already have clipped it). SDL converts to whatever the device takes.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(48000, AUDIO_F32SYS, 2, 1024) != 0) {
    engine::Log::Warning(std::string("no audio device (") + SDL_GetError() +
                         "); the game plays without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 48000;
  Uint16 format = AUDIO_F32SYS;
  int channels = 2;
  // The device may have been opened with other values than those asked for, so the limiter and
  // PostMix go by what the mixer reports.
  Mix_QuerySpec(&rate, &format, &channels);
  floatMix_ = format == AUDIO_F32SYS;
  if (!floatMix_ && format != AUDIO_S16SYS) {
    engine::Log::Warning(
        "the audio device mixes in a format the limiter does not take; the game "
        "plays without sound");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixChannels_ = std::max(channels, 1);
  // The limiter must exist before the callback is set, since the audio thread may call PostMix at
  // once and uses it without a null check.
  limiter_ = std::make_unique<MasterLimiter>(rate, mixChannels_);
  Mix_AllocateChannels(kChannels);
  Mix_SetPostMix(&SdlAudioOutput::PostMix, this);
  open_ = true;
  return true;
}

// On the audio thread, after every channel is mixed: only the limiter's own state is touched.
void SdlAudioOutput::PostMix(void* self, uint8_t* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  // A frame is one sample for each channel: stereo float takes 8 bytes, so 8192 bytes make 1024
  // frames.
  const auto frameBytes = static_cast<size_t>(output->mixChannels_) *
                          (output->floatMix_ ? sizeof(float) : sizeof(int16_t));
  const size_t frames = static_cast<size_t>(std::max(bytes, 0)) / frameBytes;
  if (output->floatMix_) {
    output->limiter_->Process(reinterpret_cast<float*>(stream), frames);
  } else {
    output->limiter_->Process(reinterpret_cast<int16_t*>(stream), frames);
  }
}

bool SdlAudioOutput::IsSafeClipName(std::string_view clip) {
  if (clip.empty() || clip.front() == '/' || clip.front() == '\\' ||
      clip.find('\0') != std::string_view::npos) {
    return false;
  }
  // Checked part by part, so "a/../b.wav" is refused while "a..b.wav" passes; a colon in a part is
  // refused because it can name a drive.
  const std::filesystem::path path{std::string(clip)};
  for (const auto& part : path) {
    if (part == ".." || part.string().find(':') != std::string::npos) {
      return false;
    }
  }
  return true;
}

// Failures are cached as nullptr too, so a missing or refused name is warned about once and the
// disk is not searched at every play. It is const for HasClip's sake, which is why clips_ is
// mutable.
Mix_Chunk* SdlAudioOutput::Clip(std::string_view clip) const {
  if (auto it = clips_.find(clip); it != clips_.end()) {
    return it->second;
  }
  const std::string name(clip);
  Mix_Chunk* chunk = nullptr;
  if (!IsSafeClipName(clip)) {
    engine::Log::Warning("refused the sound clip name \"" + name +
                         "\": clips are relative paths in the asset folder");
  } else {
    bool found = false;
    for (const std::string& folder : folders_) {
      const std::string path = folder + "/" + name;
      if (!folder.empty() && std::filesystem::is_regular_file(path)) {
        found = true;
        chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) {
          engine::Log::Warning("cannot load the sound " + path + ": " + Mix_GetError());
        }
        // The first folder that has the file decides, even if loading it failed; later folders are
        // not tried.
        break;
      }
    }
    if (!found) {
      engine::Log::Warning("the sound clip " + name + " is missing; it stays silent");
    }
  }
  clips_[name] = chunk;
  return chunk;
}

void SdlAudioOutput::Preload(std::string_view clip) {
  if (open_) {
    Clip(clip);
  }
}

bool SdlAudioOutput::HasClip(std::string_view clip) const {
  return open_ && Clip(clip) != nullptr;
}

// Gives -1 for an id whose channel has since been given to another sound. A sound that merely
// ended still resolves until then, so IsPlaying also asks the mixer.
int SdlAudioOutput::ChannelOf(SourceId source) const {
  const int channel = static_cast<int>(source & ((1u << kGenerationShift) - 1)) - 1;
  if (source == kNoSource || channel < 0 || channel >= kChannels ||
      channels_[static_cast<size_t>(channel)].generation != (source >> kGenerationShift)) {
    return -1;
  }
  return channel;
}

engine::AudioOutput::SourceId SdlAudioOutput::Play(const engine::AudioPlay& play) {
  if (!open_) {
    return kNoSource;
  }
  Mix_Chunk* chunk = Clip(play.clip);
  if (chunk == nullptr) {
    return kNoSource;
  }
  const int channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) {
    return kNoSource;  // every channel busy: the sound is dropped
  }
  Channel& c = channels_[static_cast<size_t>(channel)];
  // The mask keeps the 24 bits left above the channel number in a 32-bit id. After a wrap zero is
  // skipped, as it marks a channel that has never played.
  c.generation = (c.generation + 1) & 0xFFFFFF;
  c.generation = c.generation == 0 ? 1 : c.generation;
  c.positional = play.positional;
  c.volume = std::clamp(play.volume, 0.0f, 1.0f);
  c.position = play.position;
  c.minDistance = play.minDistance;
  c.maxDistance = play.maxDistance;
  // The mixer channel still has the volume and panning of its previous sound, so they are set now
  // and not at the next Update.
  Apply(channel);
  if (paused_) {
    // A sound started during a pause is held as well, until SetPaused(false) resumes all channels.
    Mix_Pause(channel);
  }
  return (c.generation << kGenerationShift) | static_cast<uint32_t>(channel + 1);
}

void SdlAudioOutput::Apply(int channel) {
  const Channel& c = channels_[static_cast<size_t>(channel)];
  float gain = c.volume;
  float pan = 0;
  if (c.positional) {
    const Spatial spatial =
        Spatialize(listener_, listenerRight_, c.position, c.minDistance, c.maxDistance);
    gain *= spatial.gain;
    pan = spatial.pan;
  }
  Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
  // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and pan 0 leaves both
  // at 255.
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
}

void SdlAudioOutput::Update() {
  if (!open_) {
    return;
  }
  for (int channel = 0; channel < kChannels; ++channel) {
    if (channels_[static_cast<size_t>(channel)].positional && Mix_Playing(channel) != 0) {
      Apply(channel);
    }
  }
}

void SdlAudioOutput::Stop(SourceId source) {
  if (const int channel = ChannelOf(source); channel >= 0) {
    Mix_HaltChannel(channel);
    // Update then skips this channel until Play sets the flag again.
    channels_[static_cast<size_t>(channel)].positional = false;
  }
}

void SdlAudioOutput::StopAll() {
  if (open_) {
    Mix_HaltChannel(-1);
  }
}

bool SdlAudioOutput::IsPlaying(SourceId source) const {
  const int channel = ChannelOf(source);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioOutput::SetVolume(SourceId source, float volume) {
  if (const int channel = ChannelOf(source); channel >= 0) {
    channels_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
    Apply(channel);
  }
}

void SdlAudioOutput::SetPosition(SourceId source, const glm::vec3& position) {
  if (const int channel = ChannelOf(source); channel >= 0) {
    channels_[static_cast<size_t>(channel)].position = position;
  }
}

void SdlAudioOutput::SetListener(const glm::vec3& position, const glm::vec3& right) {
  listener_ = position;
  listenerRight_ = right;
}

void SdlAudioOutput::SetPaused(bool paused) {
  // Kept even while the device is closed, so that sounds played after a later Open start paused.
  paused_ = paused;
  if (!open_) {
    return;
  }
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}
