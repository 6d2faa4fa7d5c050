/*
 * Checks which piece of music is heard as the game passes from day to invasion to fall and back.
 * Tests raise the game manager's channels, the director answers them through the sound manager,
 * and a silent audio output shows the volume and the number of plays of each clip. Themes fade, so
 * time has to run between a raise and the check of its result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/NullAudioOutput.h"
#include "engine/scene/Scene.h"
#include "game/effects/SoundManager.h"
#include "game/effects/SoundsStorage.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/MusicDirector.h"
#include "tests/support/AudioPlays.h"

namespace {

using Common::GameManager;
using Common::MusicDirector;
using SoundManagerCode::AudioSourceObject;
using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;

constexpr float kFrame = 0.02f;

// A sound manager and a music director over the three pieces of music; the day's melody is
// asked for as the game manager asks for it.
class MusicDirectorTest : public testing::Test {
 protected:
  // The switches are static and are set first, so a test does not depend on what ran before it.
  // The melody is asked for last, when the sound manager exists to hear it.
  void SetUp() override {
    SoundManager::SetCanPlayMusic(true);
    SoundManager::SetCanPlaySounds(true);
    scene.Templates().Add(
        "Source", [](engine::SceneObject& root) { root.AddComponent<AudioSourceObject>(); });
    scene.Build("Sound", [&](engine::SceneObject& root) {
      auto& manager = root.AddComponent<SoundManager>();
      manager.soundStorageSO = &sounds;
      manager.audioSourceTemplate = "Source";
      manager.audioOutput = &audio;
      director = &root.AddComponent<MusicDirector>();
    });
    // Static because the channel passes it by reference and the melody plays on long after SetUp
    // has returned.
    static const SoundManager::KeepPlaying kForever = [] { return true; };
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, kForever);
  }
  void TearDown() override { SoundManager::SetCanPlayMusic(true); }

  // Rounds to whole frames, as 0.3 / 0.02 may come out slightly below 15 and would lose a frame if
  // cut off.
  void Run(float seconds) {
    for (long i = 0; i < std::lround(seconds / kFrame); ++i) {
      audio.Advance(kFrame);
      scene.Step(kFrame);
    }
  }
  // A clip that is not playing gives -1, while one that plays on silently gives 0.
  float Heard(const std::string& clip) const { return testsupport::VolumeOf(audio, clip); }
  size_t PlaysOf(const std::string& clip) const { return testsupport::PlaysOf(audio, clip); }

  SoundsStorage sounds{{{SoundType::MainMelody, 1.0f, {"day"}},
                        {SoundType::InvasionMelody, 1.0f, {"invasion"}},
                        {SoundType::FallMelody, 1.0f, {"fall"}}}};
  engine::NullAudioOutput audio;
  engine::Scene scene;
  MusicDirector* director = nullptr;
};

TEST_F(MusicDirectorTest, TheDayTheInvasionAndTheDayAgain) {
  Run(0.5f);
  EXPECT_EQ(director->Now(), MusicDirector::Moment::Day);
  EXPECT_EQ(Heard("day"), 1.0f);
  GameManager::StartInvasionAction.Raise();
  EXPECT_EQ(Heard("invasion"), 1.0f);
  Run(2.0f);
  EXPECT_EQ(Heard("day"), 0.0f);  // waits under the invasion

  GameManager::FinishInvasionAction.Raise();
  Run(0.3f);
  EXPECT_EQ(Heard("invasion"), -1.0f);
  Run(1.6f);
  // The day's melody played on at volume 0 and was only turned up again, which is why it counts a
  // single play.
  EXPECT_EQ(Heard("day"), 1.0f);
  EXPECT_EQ(PlaysOf("day"), 1u);
}

TEST_F(MusicDirectorTest, AFallEndsTheInvasionAndTheNextGameEndsTheFall) {
  GameManager::StartInvasionAction.Raise();
  Run(1.0f);
  GameManager::GameFallAction.Raise();
  EXPECT_EQ(director->Now(), MusicDirector::Moment::Fall);
  Run(2.0f);
  EXPECT_EQ(Heard("invasion"), -1.0f);
  EXPECT_EQ(Heard("fall"), 1.0f);
  EXPECT_EQ(Heard("day"), 0.0f);
  GameManager::FinishInvasionAction.Raise();  // an invasion ending after the fall changes nothing
  Run(0.3f);
  EXPECT_EQ(Heard("fall"), 1.0f);

  // Nobody asks for the day's melody here; it is still playing underneath and returns once the
  // fall's theme has gone.
  GameManager::PlayerLoadedAction.Raise();  // play again
  Run(2.0f);
  EXPECT_EQ(director->Now(), MusicDirector::Moment::Day);
  EXPECT_EQ(Heard("fall"), -1.0f);
  EXPECT_EQ(Heard("day"), 1.0f);
}

// Music switched off stops every piece; switched on again, the moment's theme comes back (the
// settings ask for the day's melody themselves).
TEST_F(MusicDirectorTest, MusicSwitchedBackOnBringsTheMomentsThemeBack) {
  GameManager::StartInvasionAction.Raise();
  Run(0.5f);
  SoundManager::SetCanPlayMusic(false);
  Run(0.5f);
  EXPECT_EQ(audio.PlayingCount(), 0u);
  GameManager::StartInvasionAction.Raise();  // asked for while off: dropped
  EXPECT_EQ(PlaysOf("invasion"), 1u);
  SoundManager::SetCanPlayMusic(true);
  Run(0.1f);
  // The second play comes without a new raise: the request made while music was off was dropped,
  // so it is the director that brings the theme back.
  EXPECT_EQ(PlaysOf("invasion"), 2u);
  EXPECT_EQ(Heard("invasion"), 1.0f);
}

TEST_F(MusicDirectorTest, ThemeEndsWithTheDirector) {
  GameManager::StartInvasionAction.Raise();
  Run(0.5f);
  scene.Destroy(*director);
  Run(0.3f);
  EXPECT_EQ(Heard("invasion"), -1.0f);
  // The director is the only listener to this channel in the fixture, so its destruction must
  // leave the channel empty.
  EXPECT_FALSE(GameManager::StartInvasionAction.HasSubscribers());
}

}  // namespace
