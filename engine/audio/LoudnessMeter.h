#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// What a stretch of sound measures: how many samples reached full scale, and how loud it is in
// LUFS (K-weighted, as broadcast meters read it: a full-scale 1 kHz sine on both channels reads
// 0, on one channel -3).
struct LoudnessReport {
  static constexpr double kSilent = -120.0;  // the reading of silence
  static constexpr double kGate = -70.0;     // quieter than this counts as silence

  double seconds = 0;
  uint64_t samples = 0;           // every channel's
  uint64_t clippedSamples = 0;    // at or past the clip level
  int clippedSeconds = 0;         // whole seconds with at least one of them
  float peak = 0;                 // largest magnitude
  double integrated = kSilent;    // gated over the whole stretch
  double maxMomentary = kSilent;  // loudest 400 ms
  std::vector<double> perSecond;  // each whole second (a shorter tail is left out)
  // Over the seconds that are not silence: the quietest, the loudest, and the spread between
  // the 10th and the 95th percentile (what a listener hears as the range, without the odd
  // pause or bang).
  double quietestSecond = kSilent;
  double loudestSecond = kSilent;
  double secondRange = 0;
};

// Feeds interleaved float frames (full scale 1.0) in any number of pieces and reports on all of
// them. The K-weighting follows the rate, so clips at 44.1 kHz and a mix at 48 kHz read alike.
// A sound shorter than 400 ms is read as one window over its whole length.
class LoudnessMeter {
 public:
  LoudnessMeter(int rate, int channels, float clipLevel = 1.0f);

  void Add(const float* samples, size_t frames);
  LoudnessReport Report() const;

 private:
  struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Run(double x);
  };

  int rate_;
  int channels_;
  float clipLevel_;
  size_t blockFrames_;  // 100 ms
  std::vector<Biquad> shelf_;
  std::vector<Biquad> highPass_;
  double blockEnergy_ = 0;
  size_t blockFill_ = 0;
  std::vector<double> blocks_;  // mean K-weighted energy of each whole 100 ms, channels summed
  uint64_t samples_ = 0;
  uint64_t clipped_ = 0;
  std::vector<bool> clippedSecond_;
  float peak_ = 0;
};

}  // namespace engine
