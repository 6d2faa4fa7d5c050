#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {

// Game time runs at the game's time scale times the watcher's play speed; real time runs always.
struct SpeedCase {
  const char* name;
  float timeScale;
  float playSpeed;
  double gameSeconds;  // after three frames of 0.05 s
};

class TimeSpeedTest : public testing::TestWithParam<SpeedCase> {};

TEST_P(TimeSpeedTest, GameTimeRunsAtScaleTimesSpeed) {
  engine::Scene scene;
  scene.GetTime().SetTimeScale(GetParam().timeScale);
  scene.GetTime().SetPlaySpeed(GetParam().playSpeed);
  for (int i = 0; i < 3; ++i) {
    scene.Step(0.05f);
  }
  EXPECT_NEAR(scene.GetTime().GameTime(), GetParam().gameSeconds, 1e-6);
  EXPECT_NEAR(scene.GetTime().RealTime(), 0.15, 1e-6);
  EXPECT_EQ(scene.GetTime().TimeScale(), GetParam().timeScale);  // neither changes the other
  EXPECT_EQ(scene.GetTime().PlaySpeed(), GetParam().playSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSpeedTest,
    testing::Values(SpeedCase{"Normal", 1, 1, 0.15}, SpeedCase{"Double", 1, 2, 0.30},
                    SpeedCase{"Quadruple", 1, 4, 0.60}, SpeedCase{"FrozenAtQuadruple", 0, 4, 0},
                    SpeedCase{"PausedByTheWatcher", 1, 0, 0},
                    SpeedCase{"HalfScaleAtDouble", 0.5f, 2, 0.15}),
    [](const testing::TestParamInfo<SpeedCase>& test) { return test.param.name; });

TEST(TimeTest, NegativeSpeedIsPaused) {
  engine::Time time;
  time.SetPlaySpeed(-2);
  EXPECT_EQ(time.PlaySpeed(), 0);
}

}  // namespace
