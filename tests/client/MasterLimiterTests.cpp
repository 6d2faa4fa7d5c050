#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "app/client/MasterLimiter.h"

namespace {

constexpr int kRate = 48000;

float Peak(const std::vector<float>& samples, size_t from = 0) {
  float peak = 0;
  for (size_t i = from; i < samples.size(); ++i) {
    peak = std::max(peak, std::abs(samples[i]));
  }
  return peak;
}

// Stereo frames of `voices` sines of `amplitude` each, at unrelated pitches, summed: the peaks
// of many sounds landing together.
std::vector<float> Voices(int voices, float amplitude, double seconds) {
  const auto frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(frames * 2, 0.0f);
  for (int v = 0; v < voices; ++v) {
    const double hz = 110.0 * (1.0 + 0.37 * v);
    for (size_t f = 0; f < frames; ++f) {
      const auto s = static_cast<float>(
          amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(f) / kRate + v));
      out[2 * f] += s;
      out[2 * f + 1] += v % 2 == 0 ? s : -s;
    }
  }
  return out;
}

TEST(MasterLimiter, AQuietMixPassesAtTheMasterGainOnlyDelayed) {
  MasterLimiter limiter(kRate, 2);
  const std::vector<float> in = Voices(2, 0.25f, 0.5);
  std::vector<float> out = in;
  limiter.Process(out.data(), out.size() / 2);
  const size_t delay = limiter.LookAheadFrames() * 2;
  const float gain = limiter.GetSettings().masterGain;
  for (size_t i = 0; i + delay < in.size(); i += 97) {
    ASSERT_FLOAT_EQ(out[i + delay], in[i] * gain) << i;
  }
  EXPECT_EQ(limiter.LimitedFrames(), 0u);
  EXPECT_EQ(limiter.Frames(), in.size() / 2);
}

// However many voices sum up, nothing passes the ceiling, the gain holds the peaks by itself
// (the guard clamp cuts nothing), and the loud parts still come close to the ceiling rather
// than being squashed far under it.
class MasterLimiterVoices : public testing::TestWithParam<int> {};

TEST_P(MasterLimiterVoices, NoSamplePassesTheCeiling) {
  MasterLimiter limiter(kRate, 2);
  std::vector<float> mix = Voices(GetParam(), 0.6f, 2);
  limiter.Process(mix.data(), mix.size() / 2);
  const float ceiling = limiter.GetSettings().ceiling;
  EXPECT_LE(Peak(mix), ceiling);
  EXPECT_GT(Peak(mix), ceiling * 0.95f);
  EXPECT_EQ(limiter.ClampedSamples(), 0u);
  EXPECT_GT(limiter.LimitedFrames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, MasterLimiterVoices, testing::Values(2, 4, 8, 16, 32));

TEST(MasterLimiter, ASuddenSpikeIsHeldByTheLookAhead) {
  MasterLimiter limiter(kRate, 2);
  std::vector<float> mix(kRate * 2 / 10, 0.05f);
  mix[kRate / 20 * 2] = 6.0f;  // one frame, 24 times the ceiling
  mix[kRate / 20 * 2 + 1] = -6.0f;
  limiter.Process(mix.data(), mix.size() / 2);
  const size_t at = (kRate / 20 + limiter.LookAheadFrames()) * 2;
  EXPECT_NEAR(std::abs(mix[at]), limiter.GetSettings().ceiling, 0.01f);
  EXPECT_LE(Peak(mix), limiter.GetSettings().ceiling);
  EXPECT_EQ(limiter.ClampedSamples(), 0u);
}

TEST(MasterLimiter, QuietSoundAfterABangComesBackToFullGain) {
  MasterLimiter limiter(kRate, 2);
  std::vector<float> bang = Voices(16, 0.6f, 0.3);
  limiter.Process(bang.data(), bang.size() / 2);
  EXPECT_LT(limiter.Gain(), 0.3f);
  std::vector<float> quiet = Voices(1, 0.1f, 1.0);
  limiter.Process(quiet.data(), quiet.size() / 2);
  EXPECT_GT(limiter.Gain(), 0.99f);
  // The last half second of the quiet voice plays at its own level.
  EXPECT_NEAR(Peak(quiet, quiet.size() / 2), 0.1f * limiter.GetSettings().masterGain, 0.005f);
}

TEST(MasterLimiter, BlocksOfAnySizeGiveTheSameStream) {
  const std::vector<float> in = Voices(8, 0.5f, 0.4);
  MasterLimiter whole(kRate, 2);
  std::vector<float> a = in;
  whole.Process(a.data(), a.size() / 2);
  MasterLimiter pieces(kRate, 2);
  std::vector<float> b = in;
  size_t at = 0;
  for (size_t piece = 1; at < b.size() / 2; piece = piece * 2 + 3) {
    const size_t frames = std::min(piece, b.size() / 2 - at);
    pieces.Process(b.data() + at * 2, frames);
    at += frames;
  }
  EXPECT_EQ(a, b);
}

TEST(MasterLimiter, ASixteenBitMixStaysUnderTheCeilingToo) {
  MasterLimiter::Settings loud;
  loud.masterGain = 3.0f;  // full-scale input made three times too loud
  MasterLimiter limiter(kRate, 2, loud);
  const std::vector<float> voices = Voices(4, 0.25f, 1.0);
  std::vector<int16_t> mix(voices.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    mix[i] = static_cast<int16_t>(std::lround(std::clamp(voices[i], -1.0f, 1.0f) * 32767));
  }
  limiter.Process(mix.data(), mix.size() / 2);
  int peak = 0;
  for (const int16_t s : mix) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  EXPECT_LE(peak, static_cast<int>(std::lround(loud.ceiling * 32767)));
  EXPECT_GT(peak, 25000);
}

}  // namespace
