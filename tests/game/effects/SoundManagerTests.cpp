#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/effects/SoundManager.h"
#include "game/effects/SoundsStorage.h"
#include "tests/support/AudioPlays.h"
#include "tests/support/StepScene.h"

namespace {

using SoundManagerCode::AudioSourceObject;
using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;

constexpr float kFrame = 0.02f;

// A manager over a small catalogue: a short coin (0.1 s, three clips), a longer blow (0.5 s),
// the looping melody, and a defeat record without clips.
class SoundManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    SoundManager::SetCanPlayMusic(true);
    SoundManager::SetCanPlaySounds(true);
    for (const char* clip : {"coin_1", "coin_2", "coin_3"}) {
      audio.AddClip(clip, 0.1f);
    }
    audio.AddClip("blow", 0.5f);
    audio.AddClip("melody", 8.0f);
    audio.AddClip("invasion", 6.0f);
    audio.AddClip("fall", 6.0f);
    scene.Templates().Add(
        "Source", [](engine::SceneObject& root) { root.AddComponent<AudioSourceObject>(); });
    scene.Build("Sound", [&](engine::SceneObject& root) {
      manager = &root.AddComponent<SoundManager>();
      manager->soundStorageSO = &sounds;
      manager->audioSourceTemplate = "Source";
      manager->audioOutput = &audio;
    });
  }
  void TearDown() override {
    SoundManager::SetCanPlayMusic(true);
    SoundManager::SetCanPlaySounds(true);
  }

  // Frames of real time, the output's voices ending as their clips do.
  void Run(float seconds) {
    for (long i = 0; i < std::lround(seconds / kFrame); ++i) {
      audio.Advance(kFrame);
      scene.Step(kFrame);
    }
  }
  size_t PlaysOf(const std::string& clip) const { return testsupport::PlaysOf(audio, clip); }
  float VolumeOf(const std::string& clip) const { return testsupport::VolumeOf(audio, clip); }
  static void Melody() {
    static const SoundManager::KeepPlaying kForever = [] { return true; };
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, kForever);
  }

  SoundsStorage sounds{{{SoundType::Coin, 0.6f, {"coin_1", "coin_2", "coin_3"}},
                        {SoundType::PlayerAttack, 0.7f, {"blow"}},
                        {SoundType::MainMelody, 0.4f, {"melody"}},
                        {SoundType::InvasionMelody, 0.5f, {"invasion"}},
                        {SoundType::FallMelody, 0.6f, {"fall"}},
                        {SoundType::Defeat, 1.0f, {}}}};
  engine::NullAudioOutput audio;
  engine::Scene scene;
  SoundManager* manager = nullptr;
};

// The melody starts in the frame the level starts, the themes with an invasion or a fall: were
// they read then, that frame would stall on the file.
TEST_F(SoundManagerTest, EveryClipOfTheCatalogueIsReadiedWhenTheManagerIsMadeBeforeAnyPlay) {
  EXPECT_EQ(audio.Preloads(), (std::vector<std::string>{"coin_1", "coin_2", "coin_3", "blow",
                                                        "melody", "invasion", "fall"}));
  EXPECT_TRUE(audio.Plays().empty());
}

TEST_F(SoundManagerTest, OneShotsTakeFreeSourcesGrowThePoolAndAreFreedAfterTheirClip) {
  ASSERT_EQ(manager->AudioSourceObjects().size(), 10u);
  // All eleven requests come without a step between them, so no source can be freed in time and
  // the last request has to add one.
  for (int i = 0; i < 11; ++i) {
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::PlayerAttack);
  }
  EXPECT_EQ(manager->AudioSourceObjects().size(), 11u);
  EXPECT_EQ(manager->BusyCount(), 11u);
  // Every source is busy here, so FreeSource returns the one taken last, not one that is waiting
  // for work.
  EXPECT_EQ(manager->FreeSource(), manager->AudioSourceObjects().back().Get());
  EXPECT_EQ(audio.Plays().back().volume, 0.7f);
  EXPECT_FALSE(audio.Plays().back().loop);

  // The two runs lie on either side of the clip's end at 0.5 s. At 0.4 s all eleven still sound,
  // and at 0.8 s the check has had 0.3 s to notice that they are over.
  Run(0.4f);
  EXPECT_EQ(manager->BusyCount(), 11u);  // still sounding
  Run(0.4f);                             // clip over, within one check period
  EXPECT_EQ(manager->BusyCount(), 0u);
  EXPECT_EQ(manager->AudioSourceObjects().size(), 11u);  // the pool never shrinks

  SoundManager::PlaySomeSoundOnce.Raise(SoundType::Coin);
  // With the whole pool free again, the search starts from the front instead of going on after the
  // last source used.
  EXPECT_EQ(manager->FreeSource(), manager->AudioSourceObjects().front().Get());
}

TEST_F(SoundManagerTest, AClipIsPickedAtRandomAmongAllOfItsRecord) {
  std::set<std::string> heard;
  // If the three clips are equally likely, sixty draws miss a given one with a chance of (2/3)^60,
  // about 3 in 100 billion, so the test does not fail by bad luck.
  for (int i = 0; i < 60; ++i) {
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::Coin);
    heard.insert(audio.Plays().back().clip);
    // Twice the coin's length, so each clip has ended before the next draw.
    Run(0.2f);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"coin_1", "coin_2", "coin_3"}));
}

TEST_F(SoundManagerTest, RequestsThatCannotPlayLeaveEverySourceFree) {
  SoundManager::PlaySomeSoundOnceAtPosition.Raise(SoundType::None, {1, 0, 1});
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::Defeat);      // a record without clips
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::TurretShot);  // no record
  EXPECT_TRUE(audio.Plays().empty());
  // A request that finds no clip must not keep a source, or each one would take a place from the
  // pool with nothing to end it.
  EXPECT_EQ(manager->BusyCount(), 0u);
  EXPECT_EQ(manager->AudioSourceObjects().size(), 10u);
}

TEST_F(SoundManagerTest, PositionalSoundsAreHeardFromWhereTheyAre) {
  SoundManager::PlaySomeSoundOnceAtPosition.Raise(SoundType::Coin, {3, 0, -2});
  ASSERT_EQ(audio.Plays().size(), 1u);
  EXPECT_TRUE(audio.Plays()[0].positional);
  EXPECT_EQ(audio.Plays()[0].position, glm::vec3(3, 0, -2));
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::Coin);
  EXPECT_FALSE(audio.Plays()[1].positional);

  engine::SceneObject& cart = scene.CreateObject("Cart");
  // This stays true to the end, so the loop can stop only because the cart is destroyed.
  bool rolling = true;
  const SoundManager::KeepPlaying whileRolling = [&] { return rolling; };
  SoundManager::PlaySomeSoundContinuousAtTransform.Raise(SoundType::PlayerAttack, whileRolling,
                                                         cart);
  const AudioSourceObject* follower = nullptr;
  // The request returns nothing, so the source is found by the type it plays. The coins still hold
  // theirs, which is why the first source cannot simply be assumed.
  for (const auto& source : manager->AudioSourceObjects()) {
    if (source->SourceSoundType() == SoundType::PlayerAttack) {
      follower = source.Get();
    }
  }
  ASSERT_NE(follower, nullptr);
  // The cart moves after the request, so a source that took the position once at the start would
  // fail here.
  cart.SetPosition({5, 0, 5});
  Run(0.3f);
  EXPECT_EQ(follower->Owner().Position(), glm::vec3(5, 0, 5));
  scene.Destroy(cart);  // the loop ends with what it follows
  Run(0.3f);
  EXPECT_FALSE(follower->IsBusy());
}

// What each kind of play sets on its source: 3D plays reverb-zone mix 1, Doppler level 1 and the
// positional limit (25); plain ones 0, 0 and a limit of 250.
TEST_F(SoundManagerTest, ThreeDAndPlainPlaysSetTheirSourceSettings) {
  struct Case {
    bool positional;
    float reverb, doppler, limit;
  };
  for (const Case& c : {Case{true, 1, 1, 25}, Case{false, 0, 0, 250}}) {
    if (c.positional) {
      SoundManager::PlaySomeSoundOnceAtPosition.Raise(SoundType::Coin, {3, 0, -2});
    } else {
      SoundManager::PlaySomeSoundOnce.Raise(SoundType::Coin);
    }
    const AudioSourceObject* source = manager->AudioSourceObjects().front().Get();
    EXPECT_EQ(source->ReverbZoneMix(), c.reverb) << c.positional;
    EXPECT_EQ(source->DopplerLevel(), c.doppler) << c.positional;
    EXPECT_EQ(source->MaxDistance(), c.limit) << c.positional;
    EXPECT_EQ(audio.Plays().back().maxDistance, c.limit) << c.positional;
    Run(0.5f);  // the coin ends and its source is free for the next case
  }
}

TEST_F(SoundManagerTest, TheMelodyLoopsOnceHoweverOftenItIsAskedFor) {
  Melody();
  Melody();
  EXPECT_EQ(PlaysOf("melody"), 1u);
  EXPECT_TRUE(audio.Plays().back().loop);
  // Two and a half lengths of the 8 s clip.
  Run(20.0f);  // longer than the clip: it loops
  EXPECT_EQ(manager->BusyCount(), 1u);
  EXPECT_EQ(audio.PlayingCount(), 1u);
}

TEST_F(SoundManagerTest, AContinuousSoundEndsWithinOneCheckWhenItsConditionFails) {
  bool wanted = true;
  // The flag is captured by reference, so changing the local changes the answer at the manager's
  // next check.
  const SoundManager::KeepPlaying whileWanted = [&] { return wanted; };
  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::PlayerAttack, whileWanted);
  Run(1.0f);
  EXPECT_EQ(manager->BusyCount(), 1u);
  wanted = false;
  // Thirteen frames. This sets the limit for how long a loop may outlive its condition.
  Run(0.26f);
  EXPECT_EQ(manager->BusyCount(), 0u);
  EXPECT_EQ(audio.PlayingCount(), 0u);
}

// A loop whose source was freed by a stop channel must not stop the sound that takes the
// source next when its own check comes round.
TEST_F(SoundManagerTest, AStoppedLoopLeavesTheNextSoundOnItsSourceAlone) {
  bool wanted = true;
  const SoundManager::KeepPlaying whileWanted = [&] { return wanted; };
  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::PlayerAttack, whileWanted);
  const AudioSourceObject* first = manager->AudioSourceObjects().front().Get();
  // No step runs between the stop and the melody, so the old loop's check is still to come when
  // the source changes hands.
  SoundManager::StopSomeSoundNow.Raise(SoundType::PlayerAttack);
  EXPECT_FALSE(first->IsBusy());
  Melody();  // takes the first source
  ASSERT_EQ(first->SourceSoundType(), SoundType::MainMelody);
  wanted = false;
  // Thirty frames, more than twice the 0.26 s in which a failed condition has to show, so a
  // leftover check would have stopped the melody by now.
  Run(0.6f);
  EXPECT_EQ(first->SourceSoundType(), SoundType::MainMelody);
  EXPECT_EQ(audio.PlayingCount(), 1u);
}

TEST_F(SoundManagerTest, StopChannelsStopWhatTheyName) {
  Melody();
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::PlayerAttack);
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::Coin);
  // Three sources are busy. This channel frees the blow and the coin, and the next one also ends
  // the melody.
  SoundManager::StopAllSoundWithoutMelodyNow.Raise();
  EXPECT_EQ(manager->BusyCount(), 1u);
  EXPECT_EQ(audio.PlayingCount(), 1u);
  SoundManager::StopAllSoundNow.Raise();
  EXPECT_EQ(manager->BusyCount(), 0u);
  EXPECT_EQ(audio.PlayingCount(), 0u);
}

// The player's switches act in the frame they change, not at the next check.
TEST_F(SoundManagerTest, SwitchingSoundOffStopsEverySoundAtOnceAndMusicOffTheMelody) {
  Melody();
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::PlayerAttack);
  SoundManager::PlaySomeSoundOnceAtPosition.Raise(SoundType::Coin, {1, 0, 0});
  Run(0.06f);
  SoundManager::SetCanPlaySounds(false);
  scene.Step(kFrame);
  EXPECT_EQ(manager->BusyCount(), 1u);
  EXPECT_EQ(audio.PlayingCount(), 1u);  // the melody goes on
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::Coin);
  EXPECT_EQ(audio.PlayingCount(), 1u);  // dropped

  SoundManager::SetCanPlayMusic(false);
  scene.Step(kFrame);
  EXPECT_EQ(manager->BusyCount(), 0u);
  EXPECT_EQ(audio.PlayingCount(), 0u);
  Melody();
  EXPECT_EQ(PlaysOf("melody"), 1u);  // dropped while music is off

  SoundManager::SetCanPlayMusic(true);  // the settings ask for the melody again
  Melody();
  EXPECT_EQ(PlaysOf("melody"), 2u);
  Run(1.0f);
  EXPECT_EQ(audio.PlayingCount(), 1u);
}

// Of the music playing, the highest-ranked is heard: the others fade under it and wait, and
// come back when it ends.
TEST_F(SoundManagerTest, OneMusicIsHeardAtATimeTheHighestRanked) {
  bool invading = true;
  bool fallen = true;
  const SoundManager::KeepPlaying whileInvading = [&] { return invading; };
  const SoundManager::KeepPlaying whileFallen = [&] { return fallen; };
  Melody();
  Run(0.1f);
  EXPECT_FLOAT_EQ(VolumeOf("melody"), 0.4f);
  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::InvasionMelody, whileInvading);
  EXPECT_FLOAT_EQ(VolumeOf("invasion"), 0.5f);
  Run(0.76f);  // half the fade
  EXPECT_NEAR(VolumeOf("melody"), 0.2f, 0.02f);
  Run(0.8f);
  EXPECT_EQ(VolumeOf("melody"), 0.0f);  // silent, still in its place
  EXPECT_EQ(audio.PlayingCount(), 2u);

  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::FallMelody, whileFallen);
  Run(1.6f);
  EXPECT_EQ(VolumeOf("invasion"), 0.0f);
  EXPECT_FLOAT_EQ(VolumeOf("fall"), 0.6f);

  fallen = false;
  invading = false;
  Run(0.3f);
  EXPECT_EQ(VolumeOf("fall"), -1.0f);
  EXPECT_EQ(VolumeOf("invasion"), -1.0f);
  Run(1.6f);
  EXPECT_FLOAT_EQ(VolumeOf("melody"), 0.4f);
  EXPECT_EQ(PlaysOf("melody"), 1u);  // the same play, never started again
}

TEST_F(SoundManagerTest, MusicAskedForUnderAHigherOneStartsSilent) {
  const SoundManager::KeepPlaying always = [] { return true; };
  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::InvasionMelody, always);
  Melody();
  EXPECT_EQ(VolumeOf("melody"), 0.0f);
  Run(1.0f);
  EXPECT_EQ(VolumeOf("melody"), 0.0f);
  EXPECT_FLOAT_EQ(VolumeOf("invasion"), 0.5f);
}

// Every piece of music is music to the switches and the stop channels.
TEST_F(SoundManagerTest, TheMusicSwitchAndTheStopsTreatEveryThemeAsMusic) {
  const SoundManager::KeepPlaying always = [] { return true; };
  Melody();
  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::InvasionMelody, always);
  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::FallMelody, always);
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::PlayerAttack);
  SoundManager::StopAllSoundWithoutMelodyNow.Raise();
  EXPECT_EQ(audio.PlayingCount(), 3u);
  SoundManager::SetCanPlaySounds(false);
  scene.Step(kFrame);
  EXPECT_EQ(audio.PlayingCount(), 3u);
  SoundManager::SetCanPlayMusic(false);
  scene.Step(kFrame);
  EXPECT_EQ(audio.PlayingCount(), 0u);
  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::InvasionMelody, always);
  EXPECT_EQ(PlaysOf("invasion"), 1u);  // the music switch gates it
  SoundManager::SetCanPlayMusic(true);
  SoundManager::PlaySomeSoundContinuous.Raise(SoundType::InvasionMelody, always);
  EXPECT_EQ(PlaysOf("invasion"), 2u);  // the sound switch does not
}

TEST_F(SoundManagerTest, GoneSourcesAndAGoneManagerLeaveNothingPlaying) {
  Melody();
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::PlayerAttack);
  // The channels are static and outlive the manager, so it has to unsubscribe when it goes, or the
  // next raise would reach a destroyed object. The fixture's manager pointer must not be used
  // after this.
  scene.Destroy(manager->Owner());
  scene.Step(kFrame);
  EXPECT_EQ(audio.PlayingCount(), 0u);
  EXPECT_FALSE(SoundManager::PlaySomeSoundOnce.HasSubscribers());
}

TEST_F(SoundManagerTest, AMissingSourceTemplateIsReportedOnceAndNothingPlays) {
  engine::LogCapture log;
  engine::Scene other;
  SoundManager* broken = nullptr;
  other.Build("Sound", [&](engine::SceneObject& root) {
    broken = &root.AddComponent<SoundManager>();
    broken->soundStorageSO = &sounds;
    broken->audioSourceTemplate = "Nothing";
    broken->audioOutput = &audio;
  });
  broken->PlaySoundOnce(SoundType::Coin);
  broken->PlaySoundOnce(SoundType::Coin);
  EXPECT_TRUE(broken->AudioSourceObjects().empty());
  EXPECT_TRUE(audio.Plays().empty());
  EXPECT_EQ(log.Count("Problem with SoundManager - "), 1u);
  broken->audioSourceTemplate = "Neither";  // another problem: written too, once
  broken->PlaySoundOnce(SoundType::Coin);
  broken->PlaySoundOnce(SoundType::Coin);
  EXPECT_EQ(log.Count("Problem with SoundManager - "), 2u);
  EXPECT_EQ(log.Count("Problem with SoundManager - the template \"Neither\""), 1u);
}

}  // namespace
