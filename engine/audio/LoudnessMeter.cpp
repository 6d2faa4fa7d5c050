/*
 * Measures interleaved audio: loudness in LUFS, peak level and clipping. Add runs each sample
 * through its channel's two filters in series and stores one mean energy per block of a tenth of a
 * second. Filter states and the partly filled block carry over between calls, so audio may arrive
 * in pieces of any size, but in playing order. Report works from the stored blocks and running
 * totals without changing them, so it can be called midway. Windows are averaged as energies and
 * converted to LUFS afterwards, because decibel values don't average linearly.
 */
#include "engine/audio/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Energy (mean square, channels summed) to LUFS.
double Lufs(double energy) {
  // Zero energy has no logarithm, so it reads as kSilent, which is also the floor for very faint
  // sound. An energy of 1 gives -0.691.
  return energy > 0 ? std::max(LoudnessReport::kSilent, -0.691 + 10.0 * std::log10(energy))
                    : LoudnessReport::kSilent;
}

double Mean(const std::vector<double>& values, size_t first, size_t count) {
  double sum = 0;
  for (size_t i = first; i < first + count; ++i) {
    sum += values[i];
  }
  return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

// The value below which `share` of the sorted values lie.
double Percentile(const std::vector<double>& sorted, double share) {
  // Needs at least one value, since size() - 1 would wrap on an empty list. With five values and a
  // share of 0.10, at is 0.4: the result lies 40% of the way from the first value to the second.
  const double at = share * static_cast<double>(sorted.size() - 1);
  const auto low = static_cast<size_t>(std::floor(at));
  const size_t high = std::min(low + 1, sorted.size() - 1);
  return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

}  // namespace

double LoudnessMeter::Biquad::Run(double x) {
  const double y = b0 * x + z1;
  // z1 takes the old z2, so it must be updated before z2 is overwritten.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

LoudnessMeter::LoudnessMeter(int rate, int channels, float clipLevel)
    : rate_(std::max(rate, 1)),
      channels_(std::max(channels, 1)),
      clipLevel_(clipLevel),
      blockFrames_(std::max<size_t>(1, static_cast<size_t>(rate_ / 10))) {
  // The two stages of the K-weighting: a high shelf of about +4 dB above 1.7 kHz (the head's
  // effect) and a high-pass near 38 Hz, designed for the rate by the bilinear transform.
  const double fs = rate_;
  Biquad shelf;
  {
    const double f0 = 1681.974450955533;
    const double gain = 3.999843853973347;
    const double q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / fs);
    const double vh = std::pow(10.0, gain / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;
  }
  Biquad highPass;
  {
    const double f0 = 38.13547087602444;
    const double q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / fs);
    const double a0 = 1.0 + k / q + k * k;
    // These three coefficients sum to zero, so a constant offset in the signal dies away instead
    // of counting as loudness.
    highPass.b0 = 1.0;
    highPass.b1 = -2.0;
    highPass.b2 = 1.0;
    highPass.a1 = 2.0 * (k * k - 1.0) / a0;
    highPass.a2 = (1.0 - k / q + k * k) / a0;
  }
  // Each channel gets its own copies because a filter remembers its past samples.
  shelf_.assign(static_cast<size_t>(channels_), shelf);
  highPass_.assign(static_cast<size_t>(channels_), highPass);
}

void LoudnessMeter::Add(const float* samples, size_t frames) {
  const auto channels = static_cast<size_t>(channels_);
  for (size_t f = 0; f < frames; ++f) {
    // samples_ counts every channel: at 48000 Hz in stereo, 96000 samples are 48000 frames, so
    // second is 1.
    const size_t second = static_cast<size_t>(samples_ / channels / static_cast<uint64_t>(rate_));
    for (size_t c = 0; c < channels; ++c) {
      const float x = samples[f * channels + c];
      const float magnitude = std::abs(x);
      peak_ = std::max(peak_, magnitude);
      if (magnitude >= clipLevel_) {
        ++clipped_;
        // Grows the list only when needed; seconds skipped without clipping are filled with false.
        clippedSecond_.resize(std::max(clippedSecond_.size(), second + 1), false);
        clippedSecond_[second] = true;
      }
      const double weighted = highPass_[c].Run(shelf_[c].Run(x));
      blockEnergy_ += weighted * weighted;
    }
    samples_ += channels;
    if (++blockFill_ == blockFrames_) {
      blocks_.push_back(blockEnergy_ / static_cast<double>(blockFrames_));
      blockEnergy_ = 0;
      blockFill_ = 0;
    }
  }
}

LoudnessReport LoudnessMeter::Report() const {
  LoudnessReport report;
  report.samples = samples_;
  report.seconds = static_cast<double>(samples_) / static_cast<double>(channels_) / rate_;
  report.clippedSamples = clipped_;
  report.clippedSeconds =
      static_cast<int>(std::count(clippedSecond_.begin(), clippedSecond_.end(), true));
  report.peak = peak_;

  // Momentary loudness: 400 ms windows every 100 ms. The integrated reading averages the
  // windows above the absolute gate, then those within 10 LU of that average.
  std::vector<double> windows;
  // Neighbouring windows share three blocks, so ten blocks give seven windows.
  for (size_t i = 0; i + 4 <= blocks_.size(); ++i) {
    windows.push_back(Mean(blocks_, i, 4));
  }
  if (windows.empty() && samples_ > 0) {
    // Shorter than 400 ms: one window over all of it.
    const double frames = static_cast<double>(samples_) / static_cast<double>(channels_);
    // Mean times count times blockFrames_ restores the full blocks' total energy; the unfinished
    // block's sum is added before dividing by all frames.
    windows.push_back((Mean(blocks_, 0, blocks_.size()) * static_cast<double>(blocks_.size()) *
                           static_cast<double>(blockFrames_) +
                       blockEnergy_) /
                      frames);
  }
  std::vector<double> loud;
  for (const double w : windows) {
    report.maxMomentary = std::max(report.maxMomentary, Lufs(w));
    if (Lufs(w) > LoudnessReport::kGate) {
      loud.push_back(w);
    }
  }
  const double ungated = Lufs(Mean(loud, 0, loud.size()));
  double sum = 0;
  size_t count = 0;
  for (const double w : loud) {
    // Two windows at -20 and -40 LUFS that both pass kGate average about -23, so the limit is -33;
    // the quieter one drops out and the result is -20.
    if (Lufs(w) > ungated - 10.0) {
      sum += w;
      ++count;
    }
  }
  report.integrated = count > 0 ? Lufs(sum / static_cast<double>(count)) : LoudnessReport::kSilent;

  std::vector<double> heard;
  // Seconds don't overlap, and a tail of fewer than ten blocks is left out: 25 blocks give two
  // entries.
  for (size_t i = 0; i + 10 <= blocks_.size(); i += 10) {
    const double second = Lufs(Mean(blocks_, i, 10));
    report.perSecond.push_back(second);
    if (second > LoudnessReport::kGate) {
      heard.push_back(second);
    }
  }
  if (!heard.empty()) {
    std::sort(heard.begin(), heard.end());
    report.quietestSecond = heard.front();
    report.loudestSecond = heard.back();
    // The spread between the 10th and 95th percentiles keeps a few extreme seconds from dominating
    // the range.
    report.secondRange = Percentile(heard, 0.95) - Percentile(heard, 0.10);
  }
  return report;
}

}  // namespace engine
