// Games in one process share the event channels and nothing else: each scene has its own ad
// manager and bridge, panel registry, vibration service, player's switches and random sources,
// whether the games live at the same time or one after another.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/NullVibration.h"
#include "engine/scene/Component.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanBridge.h"
#include "game/effects/SoundManager.h"
#include "game/effects/VibrationController.h"
#include "game/ui/UIController.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/StepScene.h"

namespace {

using Effects::VibrationController;
using OrvanAdManager::AdManager;
using OrvanAdManager::OrvanBridge;
using SoundManagerCode::SoundManager;
using UserInterface::UIController;

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kPastTheLoadingBar = 3;  // seconds: the player is loaded, the day under way

// Asks for a booking pulse in every frame of its scene, as a hand-over does.
class Buzzer : public engine::Component {
 protected:
  void Update() override { VibrationController::Vibrate(VibrationController::kBookingPulseMs); }
};

// A shipped game whose pulses go to its own pad; `quiet` gives it a player with music, sounds
// and vibration switched off.
struct Game {
  explicit Game(bool quiet = false) {
    game.services.vibration = &pad;
    if (quiet) {
      game.store.Set("_playerSave", QuietSave());
    }
    built = game.Build(3);
    game.scene.Build("Buzzer", [](engine::SceneObject& root) { root.AddComponent<Buzzer>(); });
  }
  // A player past the tutorial with every switch off.
  static std::string QuietSave() {
    std::string save =
        testsupport::ReadBytes(std::string(HEXHOLD_FIXTURE_DIR) + "/scripts/tutorial-done.json");
    for (const char* setting : {"IsMusicOn", "IsSoundOn", "IsVibrationOn"}) {
      const std::string on = std::string("\"<") + setting + ">k__BackingField\":true";
      const size_t at = save.find(on);
      if (at != std::string::npos) {
        save.replace(at, on.size(), std::string("\"<") + setting + ">k__BackingField\":false");
      }
    }
    return save;
  }
  engine::Scene& Scene() { return game.scene; }

  engine::NullVibration pad;
  testsupport::ShippedGame game;
  bool built = false;
};

TEST(GameSessions, TwoGamesAliveAtOnceKeepTheirOwnInstancesRegistriesAndSwitches) {
  Game quiet(true);
  Game loud;
  ASSERT_TRUE(quiet.built && loud.built);

  // The second game's ad manager and bridge do not give way to the first's.
  AdManager* quietAds = AdManager::InstanceOf(quiet.Scene());
  AdManager* loudAds = AdManager::InstanceOf(loud.Scene());
  ASSERT_NE(quietAds, nullptr);
  ASSERT_NE(loudAds, nullptr);
  EXPECT_NE(quietAds, loudAds);
  ASSERT_NE(OrvanBridge::InstanceOf(loud.Scene()), nullptr);
  EXPECT_NE(OrvanBridge::InstanceOf(quiet.Scene()), OrvanBridge::InstanceOf(loud.Scene()));
  EXPECT_EQ(AdManager::Instance(), loudAds);  // outside a frame: the newest game's

  const size_t panels = UIController::PanelCount(quiet.Scene());
  EXPECT_GT(panels, 0u);
  EXPECT_EQ(UIController::PanelCount(loud.Scene()), panels);

  for (float t = 0; t < kPastTheLoadingBar; t += kFrame) {
    quiet.Scene().Step(kFrame);
    loud.Scene().Step(kFrame);
  }
  EXPECT_EQ(AdManager::InstanceOf(loud.Scene()), loudAds);
  EXPECT_EQ(AdManager::InstanceOf(quiet.Scene()), quietAds);
  // Each player's settings hold in their own game: only the loud one's pad pulses.
  const size_t quietPulses = quiet.pad.Pulses().size();
  const size_t loudPulses = loud.pad.Pulses().size();
  quiet.Scene().Step(kFrame);
  loud.Scene().Step(kFrame);
  EXPECT_EQ(quiet.pad.Pulses().size(), quietPulses);
  EXPECT_GT(loud.pad.Pulses().size(), loudPulses);
  EXPECT_TRUE(SoundManager::CanPlayMusic());  // the newest game's player
  EXPECT_EQ(UIController::PanelCount(quiet.Scene()), panels);
}

TEST(GameSessions, AGameMadeAfterAnotherHasGoneStartsAsTheFirstDid) {
  size_t panels = 0;
  {
    Game quiet(true);
    ASSERT_TRUE(quiet.built);
    panels = UIController::PanelCount(quiet.Scene());
    testsupport::StepFor(quiet.Scene(), kPastTheLoadingBar, kFrame);
    ASSERT_FALSE(VibrationController::CanVibration());
    ASSERT_FALSE(SoundManager::CanPlayMusic());
    AdManager::Request("nat1");
  }
  EXPECT_EQ(AdManager::Instance(), nullptr);
  EXPECT_EQ(OrvanBridge::Instance(), nullptr);

  Game next;
  ASSERT_TRUE(next.built);
  // Before its player is loaded the switches stand as in a new process.
  EXPECT_TRUE(VibrationController::CanVibration());
  EXPECT_TRUE(SoundManager::CanPlayMusic());
  EXPECT_TRUE(SoundManager::CanPlaySounds());
  EXPECT_EQ(UIController::PanelCount(next.Scene()), panels);
  EXPECT_EQ(AdManager::Instance(), AdManager::InstanceOf(next.Scene()));
  EXPECT_FALSE(AdManager::Instance()->IntervalLeft("nat1").has_value());
  next.Scene().Step(kFrame);
  EXPECT_EQ(next.pad.Pulses().size(), 1u);
}

}  // namespace
