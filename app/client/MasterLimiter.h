#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// The last stage of the mix: a master gain that leaves headroom, then a look-ahead peak limiter,
// so the sum of every voice never passes the ceiling however many play at once. Quiet passages
// go through untouched; only the frames that would pass the ceiling are turned down, the gain
// reaching its low point just before the peak and easing back afterwards.
//
// It works on interleaved float frames in place and delays them by the look-ahead. It runs on
// the audio thread; the counters may be read from any thread. Nothing allocates after the
// constructor.
class MasterLimiter {
 public:
  struct Settings {
    float masterGain = 0.8f;  // applied before limiting: the mix's headroom
    float ceiling = 0.891f;   // -1 dBFS: no output sample is louder
    float lookAheadSeconds = 0.002f;
    float releaseSeconds = 0.2f;  // time for the gain to ease back most of the way
  };

  MasterLimiter(int rate, int channels, Settings settings);
  MasterLimiter(int rate, int channels) : MasterLimiter(rate, channels, Settings{}) {}

  void Process(float* samples, size_t frames);
  // For a 16-bit mix: the same stage, through a float copy of each block.
  void Process(int16_t* samples, size_t frames);

  float Gain() const { return gain_; }
  const Settings& GetSettings() const { return settings_; }
  size_t LookAheadFrames() const { return lookAhead_; }
  // Frames processed, and of those how many needed turning down.
  uint64_t Frames() const { return frames_.load(std::memory_order_relaxed); }
  uint64_t LimitedFrames() const { return limited_.load(std::memory_order_relaxed); }
  // Samples the guard at the ceiling had to cut: the gain came down too late for them.
  uint64_t ClampedSamples() const { return clamped_.load(std::memory_order_relaxed); }

 private:
  float ProcessFrame(float* frame);

  Settings settings_;
  int channels_;
  size_t lookAhead_;
  float attack_;   // per-frame step of the gain toward a lower target
  float release_;  // per-frame step back toward a higher one
  float gain_ = 1;
  // The delayed frames (a ring of lookAhead_ frames) and the running minimum of the gain each
  // frame in the window needs: a ring of (frame number, need) kept rising from the front.
  std::vector<float> delay_;
  struct Need {
    uint64_t frame;
    float gain;
  };
  std::vector<Need> needs_;
  size_t needFront_ = 0;
  size_t needCount_ = 0;
  uint64_t frameNumber_ = 0;
  std::vector<float> block_;  // the float copy of a 16-bit block
  std::atomic<uint64_t> frames_{0};
  std::atomic<uint64_t> limited_{0};
  std::atomic<uint64_t> clamped_{0};
  uint64_t clampedNow_ = 0;
};
