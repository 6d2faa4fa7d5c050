/*
 * Covers the part of audio that needs no sound device: the static maths for volume and panning,
 * and a NullAudioOutput that keeps track of playing sources by time alone. Its clock moves through
 * Advance, so the tests decide exactly when a clip ends.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioOutput.h"

namespace {

using engine::AudioOutput;

struct FalloffCase {
  float distance, min, max, expected;
};

TEST(AudioFalloff, IsFullNearbyLinearBetweenAndSilentFarAway) {
  // 13.5 is midway between 2 and 25: (25 - 13.5) / 23 = 0.5. In the zero-width range, distance 5
  // is still full and 6 is silent, and no division by the width of 0 may spoil the result.
  const FalloffCase cases[] = {
      {0, 2, 25, 1},   {2, 2, 25, 1}, {13.5f, 2, 25, 0.5f}, {25, 2, 25, 0},
      {100, 2, 25, 0}, {5, 5, 5, 1},  {6, 5, 5, 0},  // a range of zero width: on or off
  };
  for (const FalloffCase& c : cases) {
    EXPECT_NEAR(AudioOutput::Falloff(c.distance, c.min, c.max), c.expected, 1e-5f)
        << c.distance << " in " << c.min << ".." << c.max;
  }
}

TEST(AudioSpatialize, PansTowardTheSourceSideAndFadesWithDistance) {
  const glm::vec3 listener{0, 0, 0};
  const glm::vec3 right{1, 0, 0};
  const auto onRight = AudioOutput::Spatialize(listener, right, {10, 0, 0}, 2, 25);
  const auto onLeft = AudioOutput::Spatialize(listener, right, {-10, 0, 0}, 2, 25);
  const auto ahead = AudioOutput::Spatialize(listener, right, {0, 0, 10}, 2, 25);
  EXPECT_GT(onRight.pan, 0.5f);
  EXPECT_LT(onLeft.pan, -0.5f);
  EXPECT_NEAR(ahead.pan, 0, 1e-5f);
  // Loudness depends on distance alone: both sources are 10 away, at about (25 - 10) / 23 = 0.65,
  // and differ just in pan.
  EXPECT_NEAR(onRight.gain, onLeft.gain, 1e-6f);
  EXPECT_LT(onRight.gain, 1);
  // A source on the listener has no direction. It must come out at full volume and centred instead
  // of dividing by a length of zero.
  const auto onTop = AudioOutput::Spatialize(listener, right, listener, 2, 25);
  EXPECT_EQ(onTop.gain, 1);
  EXPECT_EQ(onTop.pan, 0);
}

TEST(NullAudio, OneShotsEndAfterTheirClipLoopsPlayUntilStopped) {
  engine::NullAudioOutput audio;
  audio.AddClip("sounds/coin_1.wav", 0.3f);
  audio.AddClip("sounds/main_melody.wav", 20);
  const auto coin = audio.Play({.clip = "sounds/coin_1.wav"});
  const auto melody = audio.Play({.clip = "sounds/main_melody.wav", .loop = true});
  // A clip has to be added before it can play; an unknown one gives no source and, as the count of
  // two below shows, is not recorded.
  EXPECT_EQ(audio.Play({.clip = "sounds/missing.wav"}), AudioOutput::kNoSource);
  audio.Advance(0.2f);
  EXPECT_TRUE(audio.IsPlaying(coin));
  audio.SetPaused(true);
  audio.Advance(5);  // nothing moves while paused
  EXPECT_TRUE(audio.IsPlaying(coin));
  audio.SetPaused(false);
  // Playing time is now 0.2 + 0.2 = 0.4 s, past the clip's 0.3. The 5 s spent paused did not
  // count.
  audio.Advance(0.2f);
  EXPECT_FALSE(audio.IsPlaying(coin));
  // Five times the melody's 20 s, so it would have ended long ago without the loop flag.
  audio.Advance(100);
  EXPECT_TRUE(audio.IsPlaying(melody));
  audio.Stop(melody);
  audio.Stop(melody);  // twice: nothing happens
  EXPECT_FALSE(audio.IsPlaying(melody));
  ASSERT_EQ(audio.Plays().size(), 2u);
  EXPECT_TRUE(audio.Plays()[1].loop);
}

}  // namespace
