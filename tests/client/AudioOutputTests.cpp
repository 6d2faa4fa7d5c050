/*
 * Checks which clip names the audio output accepts and how it plays, stops and reports clips
 * through the real mixer on SDL's dummy driver. The fixture writes one valid and one broken WAV
 * into a temporary folder, and each test builds its own output over a list of clip folders. Open
 * has to succeed before anything plays; Play then returns a source id, or kNoSource when the clip
 * cannot be used.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/client/SdlAudioOutput.h"
#include "engine/core/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

struct ClipCase {
  const char* name;
  bool safe;
};

TEST(ClipNames, AreRelativePathsInsideTheClipFolders) {
  // The drive letter and the `\\server` form are refused on every platform, not just on Windows.
  const ClipCase cases[] = {
      {"sounds/coin_1.wav", true}, {"coin.wav", true},          {"", false},
      {"/etc/passwd", false},      {"../secret.wav", false},    {"sounds/../../x.wav", false},
      {"C:/x.wav", false},         {"\\\\server\\x.wav", false}};
  for (const ClipCase& c : cases) {
    EXPECT_EQ(SdlAudioOutput::IsSafeClipName(c.name), c.safe) << c.name;
  }
}

// A tenth of a second of a 440 Hz tone as a 16-bit mono WAV.
void WriteTone(const std::filesystem::path& path) {
  const int rate = 22050;
  std::vector<int16_t> pcm(rate / 10);
  for (size_t i = 0; i < pcm.size(); ++i) {
    // A square wave: 25 samples up and 25 down make a period of 50, and 22050 / 50 = 441 Hz.
    pcm[i] = static_cast<int16_t>(8000 * ((i / 25) % 2 == 0 ? 1 : -1));
  }
  std::ofstream out(path, std::ios::binary);
  // WAV numbers are little-endian and these helpers write the host's bytes as they lie, so they
  // rely on a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 2205 samples take 4410 bytes, so 36 + 4410 =
  // 4446 in a file of 4454.
  u32(36 + static_cast<uint32_t>(pcm.size() * 2));
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(static_cast<uint32_t>(pcm.size() * 2));
  out.write(reinterpret_cast<const char*>(pcm.data()),
            static_cast<std::streamsize>(pcm.size() * 2));
}

class MixerOutput : public testing::Test {
 protected:
  testsupport::TempDir dir{"hexhold-audio"};
  // Initialised from `dir`, so it has to be declared after it.
  std::filesystem::path folder = dir.Path();

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // plays into nothing, the same on every machine
    ASSERT_TRUE(dir.Made());
    std::filesystem::create_directories(folder / "sounds");
    WriteTone(folder / "sounds" / "beep.wav");
    std::ofstream(folder / "sounds" / "broken.wav") << "not a sound";
  }
};

TEST_F(MixerOutput, PlaysLoopsStopsAndForgetsEndedSources) {
  // The first folder does not exist, so the clip must be found in the second.
  SdlAudioOutput audio({(folder / "nowhere").string(), folder.string()});
  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(audio.HasClip("sounds/beep.wav"));
  const auto loop = audio.Play({.clip = "sounds/beep.wav", .volume = 0.5f, .loop = true});
  ASSERT_NE(loop, engine::AudioOutput::kNoSource);
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
  // A new sound on the same channel is a new source: the old id stays stopped.
  const auto next = audio.Play({.clip = "sounds/beep.wav", .loop = true});
  EXPECT_NE(next, loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
  audio.Stop(loop);  // the old id must not stop the new sound
  EXPECT_TRUE(audio.IsPlaying(next));
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(next));
}

TEST_F(MixerOutput, MissingBrokenAndUnsafeClipsStaySilentWithOneLineEach) {
  SdlAudioOutput audio({folder.string()});
  ASSERT_TRUE(audio.Open());
  // Made after Open, so that only lines from the plays are counted: nine plays of three clips give
  // three lines.
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio.Play({.clip = "sounds/missing.wav"}), engine::AudioOutput::kNoSource);
    EXPECT_EQ(audio.Play({.clip = "sounds/broken.wav"}), engine::AudioOutput::kNoSource);
    EXPECT_EQ(audio.Play({.clip = "../sounds/beep.wav"}), engine::AudioOutput::kNoSource);
  }
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(MixerOutput, APreloadedClipIsReadThenAndItsFirstPlayNeedsNoFile) {
  SdlAudioOutput audio({folder.string()});
  ASSERT_TRUE(audio.Open());
  audio.Preload("sounds/beep.wav");
  // With the file gone, the play below can only use what Preload read.
  std::filesystem::remove(folder / "sounds" / "beep.wav");
  EXPECT_NE(audio.Play({.clip = "sounds/beep.wav"}), engine::AudioOutput::kNoSource);
  engine::LogCapture log;
  audio.Preload("sounds/missing.wav");  // one line, now; none again at its play
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(audio.Play({.clip = "sounds/missing.wav"}), engine::AudioOutput::kNoSource);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(MixerOutput, WithoutADeviceNothingPlays) {
  SdlAudioOutput audio({folder.string()});  // never opened
  EXPECT_FALSE(audio.HasClip("sounds/beep.wav"));
  EXPECT_EQ(audio.Play({.clip = "sounds/beep.wav"}), engine::AudioOutput::kNoSource);
  // Nothing to compare here; both calls just have to return without a device.
  audio.SetPaused(true);
  audio.Update();
}

}  // namespace
