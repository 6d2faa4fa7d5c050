#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/client/SdlAudioOutput.h"

namespace {

// On a machine without a sound card ALSA fails to open; only the game's own warning tells so.
// (With a sound card the device opens and there is nothing to say at all.)
TEST(AlsaMessages, TheLibrarysOwnLinesAreSilenced) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old != nullptr ? old : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  {
    SdlAudioOutput output({});
    output.Open();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  old != nullptr ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
}

}  // namespace
