/*
 * Opens each clip named in the sound catalogue with SDL_mixer, then reads the same file's raw
 * samples to judge its loudness and length. The catalogue comes from HEXHOLD_ASSET_DIR, while the
 * clips come from the assets folder found from the running executable's path. The test is skipped
 * when that folder has no sounds, but fails when the catalogue yields no clips.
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

namespace {

// The build puts the synthesised sounds beside the tests: <build>/assets/sounds.
std::filesystem::path GeneratedAssets() {
  // With an error code the call does not throw; a failure gives an empty path, which makes the
  // test skip.
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path().parent_path() / "assets";
}

std::vector<std::string> CatalogueClips() {
  std::ifstream in(std::string(HEXHOLD_ASSET_DIR) + "/config/sounds.json");
  std::stringstream text;
  text << in.rdbuf();
  // Exceptions are off, so bad JSON, or the empty text of a file that did not open, comes back as
  // a discarded value.
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<std::string> clips;
  if (root.is_discarded() || !root.contains("Sounds")) {
    return clips;
  }
  for (const auto& record : root["Sounds"]) {
    for (const auto& clip : record.value("audioClip", nlohmann::json::array())) {
      clips.push_back(clip.get<std::string>());
    }
  }
  return clips;
}

// 16-bit mono PCM samples of a WAV written by the sound tool.
std::vector<int16_t> Samples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // This guards the unsigned subtraction below, which would wrap for a shorter file. The empty
  // result leaves the peak at 0, so the loudness check fails.
  if (bytes.size() < 44) {
    return {};
  }
  // Whole samples only: 47 bytes leave 3 after the header, which makes one sample.
  std::vector<int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

TEST(SynthesisedSounds, EveryClipOfTheCatalogueIsMadeAndPlays) {
  const std::filesystem::path folder = GeneratedAssets();
  if (folder.empty() || !std::filesystem::exists(folder / "sounds")) {
    GTEST_SKIP() << "the sounds are not built beside the tests (" << folder << ")";
  }
  const std::vector<std::string> clips = CatalogueClips();
  ASSERT_FALSE(clips.empty());
  // Must be set before the audio subsystem starts; the dummy driver needs no sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0);
  for (const std::string& clip : clips) {
    const std::filesystem::path path = folder / clip;
    ASSERT_TRUE(std::filesystem::exists(path)) << clip;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << clip << ": " << Mix_GetError();
    Mix_FreeChunk(chunk);
    const std::vector<int16_t> samples = Samples(path);
    // Length assumes 44100 samples a second, so 22050 samples count as 0.5 s.
    const double seconds = static_cast<double>(samples.size()) / 44100.0;
    int peak = 0;
    for (const int16_t s : samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 1000) << clip << " is silent";
    // Full scale is 32767, so the limit keeps about a tenth of the range as headroom.
    EXPECT_LE(peak, 29500) << clip << " clips";
    if (clip.find("main_melody") != std::string::npos) {
      EXPECT_GT(seconds, 20) << clip;  // a tune, not a jingle
    } else {
      EXPECT_GT(seconds, 0.03) << clip;
      EXPECT_LT(seconds, 3) << clip;  // a one-shot
    }
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
