#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/LoudnessMeter.h"

namespace {

using engine::LoudnessMeter;
using engine::LoudnessReport;

// `seconds` of a sine of `amplitude` on every channel, interleaved.
std::vector<float> Sine(int rate, int channels, double seconds, float amplitude, double hz = 1000) {
  const auto frames = static_cast<size_t>(seconds * rate);
  std::vector<float> out(frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < frames; ++f) {
    const auto v = static_cast<float>(
        amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(f) / rate));
    for (int c = 0; c < channels; ++c) {
      out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = v;
    }
  }
  return out;
}

LoudnessReport Measure(const std::vector<float>& samples, int rate, int channels,
                       float clipLevel = 1.0f) {
  LoudnessMeter meter(rate, channels, clipLevel);
  meter.Add(samples.data(), samples.size() / static_cast<size_t>(channels));
  return meter.Report();
}

// A 1 kHz sine reads its level in dBFS on both channels of a stereo stream and 3 LU less on one
// channel, at either rate the game uses (K-weighting is near 0 dB at 1 kHz). A full-scale sine
// would touch 1.0 and count as clipped.
struct SineCase {
  int rate;
  int channels;
  float amplitude;
  double lufs;
};

class LoudnessOfASine : public testing::TestWithParam<SineCase> {};

TEST_P(LoudnessOfASine, ReadsTheKnownLevel) {
  const SineCase c = GetParam();
  const LoudnessReport r = Measure(Sine(c.rate, c.channels, 5, c.amplitude), c.rate, c.channels);
  EXPECT_NEAR(r.integrated, c.lufs, 0.15);
  EXPECT_NEAR(r.maxMomentary, c.lufs, 0.15);
  ASSERT_EQ(r.perSecond.size(), 5u);
  for (const double second : r.perSecond) {
    EXPECT_NEAR(second, c.lufs, 0.15);
  }
  EXPECT_LT(r.secondRange, 0.1);
  EXPECT_EQ(r.clippedSamples, 0u);
  EXPECT_NEAR(r.peak, c.amplitude, 1e-3);
  EXPECT_NEAR(r.seconds, 5, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Levels, LoudnessOfASine,
                         testing::Values(SineCase{48000, 2, 0.5f, -6.02},
                                         SineCase{48000, 2, 0.1f, -20.0},
                                         SineCase{44100, 2, 0.1f, -20.0},
                                         SineCase{44100, 1, 0.1f, -23.0},
                                         SineCase{48000, 1, 0.5f, -9.0}));

TEST(LoudnessMeter, CountsClippedSamplesAndTheSecondsThatHoldThem) {
  const int rate = 1000;
  std::vector<float> samples(5 * rate * 2, 0.1f);
  samples[10] = 1.0f;                    // second 0, left
  samples[11] = -1.0f;                   // second 0, right
  samples[2 * rate * 2 + 7] = 1.4f;      // second 2
  samples[4 * rate * 2 + 1] = 0.99998f;  // under full scale, over a 16-bit top
  const LoudnessReport r = Measure(samples, rate, 2);
  EXPECT_EQ(r.clippedSamples, 3u);
  EXPECT_EQ(r.clippedSeconds, 2);
  EXPECT_FLOAT_EQ(r.peak, 1.4f);
  // A 16-bit stream clips at its largest value, a hair under full scale.
  const LoudnessReport sixteen = Measure(samples, rate, 2, 32767.0f / 32768.0f);
  EXPECT_EQ(sixteen.clippedSamples, 4u);
}

TEST(LoudnessMeter, RangeOverSecondsLeavesSilenceOut) {
  const int rate = 48000;
  std::vector<float> samples;
  // Eight seconds alternating -20 and -30 LUFS, then two of silence.
  for (int s = 0; s < 8; ++s) {
    const std::vector<float> second = Sine(rate, 2, 1, s % 2 == 0 ? 0.1f : 0.0316228f);
    samples.insert(samples.end(), second.begin(), second.end());
  }
  samples.resize(samples.size() + 2 * rate * 2, 0.0f);
  const LoudnessReport r = Measure(samples, rate, 2);
  ASSERT_EQ(r.perSecond.size(), 10u);
  EXPECT_NEAR(r.loudestSecond, -20, 0.3);
  EXPECT_NEAR(r.quietestSecond, -30, 0.3);
  EXPECT_NEAR(r.secondRange, 10, 0.5);
  EXPECT_EQ(r.perSecond[9], LoudnessReport::kSilent);
  // Integrated: the quiet half is within 10 LU of the average and counts; silence does not.
  EXPECT_NEAR(r.integrated, -22.6, 0.3);
}

TEST(LoudnessMeter, SilenceReadsSilentAndPiecesReadAsAWhole) {
  const LoudnessReport silent = Measure(std::vector<float>(48000 * 2, 0.0f), 48000, 2);
  EXPECT_EQ(silent.integrated, LoudnessReport::kSilent);
  EXPECT_EQ(silent.quietestSecond, LoudnessReport::kSilent);
  EXPECT_EQ(silent.secondRange, 0);

  const std::vector<float> tone = Sine(44100, 2, 3.3, 0.25f, 330);
  LoudnessMeter pieces(44100, 2);
  size_t at = 0;
  for (size_t piece = 1; at < tone.size() / 2; piece = piece * 3 + 1) {
    const size_t frames = std::min(piece, tone.size() / 2 - at);
    pieces.Add(tone.data() + at * 2, frames);
    at += frames;
  }
  const LoudnessReport whole = Measure(tone, 44100, 2);
  const LoudnessReport inPieces = pieces.Report();
  EXPECT_DOUBLE_EQ(inPieces.integrated, whole.integrated);
  EXPECT_EQ(inPieces.perSecond, whole.perSecond);
}

}  // namespace
