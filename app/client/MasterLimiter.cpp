#include "app/client/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace {

// A 16-bit block is at most this many frames; longer ones go through in pieces.
constexpr size_t kBlockFrames = 4096;
// The gain aims this far under the ceiling, the margin its smoothing needs.
constexpr float kAimBelowCeiling = 0.995f;

}  // namespace

MasterLimiter::MasterLimiter(int rate, int channels, Settings settings)
    : settings_(settings),
      channels_(std::max(channels, 1)),
      lookAhead_(std::max<size_t>(1, static_cast<size_t>(std::lround(settings.lookAheadSeconds *
                                                                     static_cast<float>(rate))))) {
  // Within the look-ahead the gain closes to a ten-thousandth of the way to its target, which
  // aims a little under the ceiling: a peak meets a gain that already holds it there, and the
  // last clamp is only a guard.
  attack_ = 1.0f - std::pow(1e-4f, 1.0f / static_cast<float>(lookAhead_));
  release_ =
      1.0f - std::exp(-3.0f / std::max(1.0f, settings.releaseSeconds * static_cast<float>(rate)));
  delay_.assign(lookAhead_ * static_cast<size_t>(channels_), 0.0f);
  needs_.resize(lookAhead_ + 1);
  block_.resize(kBlockFrames * static_cast<size_t>(channels_));
}

float MasterLimiter::ProcessFrame(float* frame) {
  const auto channels = static_cast<size_t>(channels_);
  float peak = 0;
  for (size_t c = 0; c < channels; ++c) {
    frame[c] *= settings_.masterGain;
    peak = std::max(peak, std::abs(frame[c]));
  }
  const float aim = settings_.ceiling * kAimBelowCeiling;
  const float need = peak > aim ? aim / peak : 1.0f;
  // The window holds this frame and the lookAhead_ before it; its minimum is what the frame
  // leaving the delay now must be played at, looking ahead at every frame still inside.
  const size_t capacity = needs_.size();
  while (needCount_ > 0 && needs_[(needFront_ + needCount_ - 1) % capacity].gain >= need) {
    --needCount_;
  }
  needs_[(needFront_ + needCount_) % capacity] = {frameNumber_, need};
  ++needCount_;
  if (needs_[needFront_].frame + lookAhead_ < frameNumber_) {
    needFront_ = (needFront_ + 1) % capacity;
    --needCount_;
  }
  const float target = needs_[needFront_].gain;
  gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);

  float* delayed = &delay_[(frameNumber_ % lookAhead_) * channels];
  for (size_t c = 0; c < channels; ++c) {
    const float out = delayed[c] * gain_;
    delayed[c] = frame[c];
    if (std::abs(out) > settings_.ceiling) {
      ++clampedNow_;
    }
    frame[c] = std::clamp(out, -settings_.ceiling, settings_.ceiling);
  }
  ++frameNumber_;
  return gain_;
}

void MasterLimiter::Process(float* samples, size_t frames) {
  uint64_t limited = 0;
  for (size_t i = 0; i < frames; ++i) {
    if (ProcessFrame(samples + i * static_cast<size_t>(channels_)) < 0.999f) {
      ++limited;
    }
  }
  frames_.fetch_add(frames, std::memory_order_relaxed);
  limited_.fetch_add(limited, std::memory_order_relaxed);
  clamped_.fetch_add(clampedNow_, std::memory_order_relaxed);
  clampedNow_ = 0;
}

void MasterLimiter::Process(int16_t* samples, size_t frames) {
  const auto channels = static_cast<size_t>(channels_);
  while (frames > 0) {
    const size_t count = std::min(frames, kBlockFrames);
    for (size_t i = 0; i < count * channels; ++i) {
      block_[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    Process(block_.data(), count);
    for (size_t i = 0; i < count * channels; ++i) {
      samples[i] = static_cast<int16_t>(std::lround(block_[i] * 32767.0f));
    }
    samples += count * channels;
    frames -= count;
  }
}
