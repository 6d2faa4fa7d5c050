#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/NullVibration.h"
#include "engine/ui/UiButton.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundManager.h"
#include "game/effects/SoundTypeNames.h"
#include "game/effects/VibrationController.h"
#include "game/session/EffectsBuilder.h"
#include "game/ui/GamePanelController.h"
#include "tests/game/player/HeroTestGame.h"

namespace {

using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;
namespace Names = Common::EnumNames;

// What the game's audio output heard, in order: the sound type of each play (the clip of every
// catalogue record is named after its type), with the game time it began at.
struct Heard {
  SoundType type;
  double at;
  bool positional;
};

// The hero's test island played through one day with the real sound manager, particle controller
// and vibration link: every clip lasts 0.3 s (the melody 20 s).
class GameSounds : public testing::Test {
 protected:
  void SetUp() override {
    SoundManager::SetCanPlayMusic(true);
    SoundManager::SetCanPlaySounds(true);
    std::vector<SomeSound> records;
    for (const auto& name : Names::kSoundType) {
      if (name.value == SoundType::None) {
        continue;
      }
      const std::string clip = std::string(name.name) + ".wav";
      audio.AddClip(clip, name.value == SoundType::MainMelody ? 20.0f : 0.3f);
      records.push_back({name.value, 1.0f, {clip}});
    }
    hero.game.assets.sounds = SoundsStorage(std::move(records));
    hero.game.assets.particles = testisland::ShippedContent().assets.particles;
    hero.game.services.audio = &audio;
    hero.game.services.vibration = &pad;
    Common::GameBaseParameters parameters;
    parameters.PeriodDuration = 6;
    parameters.InvasionDuration = 4;
    hero.game.SetParameters(parameters);
    hero.Start();
    hero.game.GetPlayer().AddResource(Common::ResourceType::Coin, 100);
  }
  void TearDown() override {
    SoundManager::SetCanPlayMusic(true);
    SoundManager::SetCanPlaySounds(true);
  }

  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      audio.Advance(1.0f / 60);
      hero.Step();
      Note();
    }
  }
  // Turns the output's new plays into heard types.
  void Note() {
    for (; noted < audio.Plays().size(); ++noted) {
      const auto& play = audio.Plays()[noted];
      const std::string name = play.clip.substr(0, play.clip.size() - 4);
      SoundType type = SoundType::None;
      for (const auto& n : Names::kSoundType) {
        type = n.name == name ? n.value : type;
      }
      heard.push_back({type, hero.game.scene.GetTime().GameTime(), play.positional});
    }
  }
  size_t CountOf(SoundType type) const {
    return static_cast<size_t>(
        std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.type == type; }));
  }
  const Heard* First(SoundType type) const {
    const auto it =
        std::find_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.type == type; });
    return it != heard.end() ? &*it : nullptr;
  }
  SoundManager& Manager() { return *hero.game.scene.FindComponent<SoundManager>(); }

  engine::NullAudioOutput audio;
  engine::NullVibration pad;
  herotest::HeroGame hero;
  std::vector<Heard> heard;
  size_t noted = 0;
};

TEST_F(GameSounds, ADayIsHeardAtItsMomentsAndOneShotSourcesAreFreed) {
  Note();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front().type, SoundType::MainMelody);  // the save game is loaded
  EXPECT_FALSE(heard.front().positional);

  // The hero rides into the payment zone of the tile for sale: a coin per tick, then it opens.
  hero.HeroObject().SetPosition(hero.TileCenter({3, 0}));
  Seconds(3);
  EXPECT_EQ(hero.game.State({3, 0}), Environment::HexState::Open);
  EXPECT_EQ(CountOf(SoundType::Coin), 4u);  // 1 + 2 + 4 + 3 of 10
  ASSERT_NE(First(SoundType::OpenHex), nullptr);
  EXPECT_TRUE(First(SoundType::OpenHex)->positional);
  EXPECT_GT(First(SoundType::OpenHex)->at, First(SoundType::Coin)->at);

  // An enemy in front of him: his blow is heard and bursts on it.
  testisland::ChannelProbe<glm::vec3, Effects::ParticleType> bursts(
      Effects::ParticleController::PlayParticleAction);
  hero.game.scene.Service<engine::JoystickInput>().SetAxis({0, 0});
  hero.Hero().playerBody->SetRotation(engine::MathUtil::LookRotation({1, 0, 0}));
  testisland::TestEnemy& enemy =
      hero.AddEnemy(hero.HeroObject().Position() + glm::vec3(1.5f, 0, 0), 1000);
  Seconds(0.6f);
  EXPECT_GE(CountOf(SoundType::PlayerAttack), 1u);
  ASSERT_GE(bursts.Count(), 1u);
  EXPECT_EQ(std::get<1>(bursts.calls[0]), Effects::ParticleType::EnemyHit);
  hero.game.World().RemoveEnemy(enemy.Owner());
  hero.game.scene.Destroy(enemy.Owner());

  // A HUD button clicks and the pad rumbles for the booking.
  ASSERT_NE(hero.game.parts.screens.hud, nullptr);
  hero.game.parts.screens.hud->settingsButton->OnClick();
  Note();
  EXPECT_EQ(CountOf(SoundType::ButtonClick), 1u);
  EXPECT_EQ(pad.Pulses(), (std::vector<int64_t>{30}));
  hero.game.parts.screens.hud->closeSettingsButton->OnClick();

  // The day runs into its invasion and the next day, each heard as it starts; every one-shot
  // source frees itself.
  const double invasionAt = 6;
  Seconds(9);
  EXPECT_EQ(hero.game.GetPlayer().SurvivalDays(), 2);
  ASSERT_NE(First(SoundType::StartInvasion), nullptr);
  EXPECT_NEAR(First(SoundType::StartInvasion)->at, invasionAt, 0.05);
  EXPECT_EQ(CountOf(SoundType::StartPeriod), 2u);  // the first day and the second
  EXPECT_EQ(CountOf(SoundType::MainMelody), 1u);
  EXPECT_EQ(Manager().BusyCount(), 1u);  // the melody's
  EXPECT_EQ(audio.PlayingCount(), 1u);
  EXPECT_EQ(Manager().AudioSourceObjects().size(), 10u);
}

TEST_F(GameSounds, TheSettingsSilenceTheGameAtOnce) {
  hero.HeroObject().SetPosition(hero.TileCenter({3, 0}));
  Seconds(0.25f);  // paying: a coin sounds
  ASSERT_GE(audio.PlayingCount(), 2u);
  SoundManager::SetCanPlaySounds(false);
  Seconds(1.0f / 60);
  EXPECT_EQ(audio.PlayingCount(), 1u);
  Seconds(3);  // the payments go on, silently
  EXPECT_EQ(audio.PlayingCount(), 1u);
  SoundManager::SetCanPlayMusic(false);
  Seconds(1.0f / 60);
  EXPECT_EQ(audio.PlayingCount(), 0u);
  EXPECT_EQ(Manager().BusyCount(), 0u);
}

}  // namespace
