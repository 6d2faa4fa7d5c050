/*
 * Checks the built sound files against the sound catalogue: that they exist, load in the mixer,
 * have sensible peaks and lengths, and that music and effects are equally loud in play. Both tests
 * walk the catalogue's clips and read the raw samples themselves, so the figures come from the
 * files and not from the mixer's converted copy. Whether a clip counts as music or as an effect
 * hangs on its type having a shortest length. Without the built sounds both tests are skipped.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/LoudnessMeter.h"

namespace {

// The build puts the synthesised sounds beside the tests: <build>/assets/sounds.
std::filesystem::path GeneratedAssets() {
  // The running program's own path, from Linux's /proc, has its file name and its folder taken
  // off: /b/tests/run gives /b/assets. On failure the path is empty, which the tests take as a
  // reason to skip.
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path().parent_path() / "assets";
}

struct CatalogueClip {
  std::string type;
  float volume;
  std::string clip;
};

// A record with several clips gives one entry for each, with the record's type and volume
// repeated. A missing or broken catalogue gives an empty list, since the parser is told not to
// throw.
std::vector<CatalogueClip> CatalogueClips() {
  std::ifstream in(std::string(HEXHOLD_ASSET_DIR) + "/config/sounds.json");
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<CatalogueClip> clips;
  if (root.is_discarded() || !root.contains("Sounds")) {
    return clips;
  }
  for (const auto& record : root["Sounds"]) {
    for (const auto& clip : record.value("audioClip", nlohmann::json::array())) {
      clips.push_back({record.value("soundType", std::string()), record.value("soundVolume", 1.0f),
                       clip.get<std::string>()});
    }
  }
  return clips;
}

// The shortest length of each piece of music, in seconds.
double ShortestMusic(const std::string& type) {
  if (type == "MainMelody") {
    return 90;  // a day of three minutes hears it twice at most
  }
  if (type == "InvasionMelody") {
    return 40;
  }
  return type == "FallMelody" ? 20 : 0;
}

// 16-bit mono PCM samples of a WAV written by the sound tool.
std::vector<int16_t> Samples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The samples are taken to start right after a 44-byte header; a shorter or missing file gives
  // none. A file of 88244 bytes gives 44100 samples, one second. An odd last byte is dropped by
  // the division.
  if (bytes.size() < 44) {
    return {};
  }
  std::vector<int16_t> samples((bytes.size() - 44) / 2);
  // Copied byte for byte, so the host must share the little-endian order of WAV.
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

TEST(SynthesisedSounds, EveryClipOfTheCatalogueIsMadeAndPlays) {
  const std::filesystem::path folder = GeneratedAssets();
  if (folder.empty() || !std::filesystem::exists(folder / "sounds")) {
    GTEST_SKIP() << "the sounds are not built beside the tests (" << folder << ")";
  }
  const std::vector<CatalogueClip> clips = CatalogueClips();
  ASSERT_FALSE(clips.empty());
  // The dummy driver lets the test run on a machine without a sound device. It has to be set
  // before SDL's audio starts, and the mixer has to be open before a clip can be loaded.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0);
  for (const auto& [type, volume, clip] : clips) {
    const std::filesystem::path path = folder / clip;
    ASSERT_TRUE(std::filesystem::exists(path)) << clip;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << clip << ": " << Mix_GetError();
    Mix_FreeChunk(chunk);
    const std::vector<int16_t> samples = Samples(path);
    const double seconds = static_cast<double>(samples.size()) / 44100.0;
    // A file without samples keeps a peak of 0 and fails as silent.
    int peak = 0;
    for (const int16_t s : samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 1000) << clip << " is silent";
    EXPECT_LE(peak, 29500) << clip << " clips";
    if (ShortestMusic(type) > 0) {
      EXPECT_GE(seconds, ShortestMusic(type)) << clip;
    } else {
      EXPECT_GT(seconds, 0.03) << clip;
      EXPECT_LT(seconds, 3) << clip;  // a one-shot
    }
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Played at its catalogue volume, each piece of music is as loud as the effects: within 2 LU of
// the middle of the effects' loudest moments. The effects among themselves stay within a
// reasonable spread, and no piece is much quieter in its quiet parts than the quiet effects.
TEST(SynthesisedSounds, MusicIsAsLoudAsTheEffects) {
  const std::filesystem::path folder = GeneratedAssets();
  if (folder.empty() || !std::filesystem::exists(folder / "sounds")) {
    GTEST_SKIP() << "the sounds are not built beside the tests (" << folder << ")";
  }
  std::vector<double> effects;
  std::vector<std::pair<std::string, double>> music;
  std::vector<double> musicQuietest;
  for (const auto& [type, volume, clip] : CatalogueClips()) {
    const std::vector<int16_t> pcm = Samples(folder / clip);
    std::vector<float> samples(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
      // Full scale becomes 1, then the catalogue volume is applied, so the meter hears the clip as
      // loud as the game plays it.
      samples[i] = static_cast<float>(pcm[i]) / 32768.0f * volume;
    }
    engine::LoudnessMeter meter(44100, 1);
    meter.Add(samples.data(), samples.size());
    const engine::LoudnessReport report = meter.Report();
    // Music is judged by its loudness over the whole piece, an effect by its loudest moment, as it
    // is too short for an average to say much.
    if (ShortestMusic(type) > 0) {
      music.emplace_back(clip, report.integrated);
      musicQuietest.push_back(report.quietestSecond);
    } else {
      effects.push_back(report.maxMomentary);
    }
  }
  // Stops the test before the first, middle and last effects are read, which an empty list does
  // not have.
  ASSERT_GE(effects.size(), 10u);
  ASSERT_EQ(music.size(), 3u);
  std::sort(effects.begin(), effects.end());
  // With an even count this is the upper of the two middle values: the sixth of ten.
  const double middle = effects[effects.size() / 2];
  EXPECT_LT(effects.back() - effects.front(), 15) << "the effects differ too much among themselves";
  for (const auto& [clip, lufs] : music) {
    EXPECT_NEAR(lufs, middle, 2.0) << clip;
  }
  for (const double quietest : musicQuietest) {
    EXPECT_GT(quietest, effects.front() - 10);
  }
}

}  // namespace
