/*
 * Calls KeyPressed on a VideoMaker component directly and lets two probes count how often each
 * static switch channel is raised.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/world/VideoMaker.h"
#include "tests/support/TestIsland.h"

namespace {

using Environment::VideoMaker;
using testisland::ChannelProbe;

TEST(VideoMakerTest, ItsTwoKeysInEitherCaseRaiseTheSwitchesAndOtherKeysDoNothing) {
  engine::Scene scene;
  VideoMaker& maker = scene.CreateObject("VideoMaker").AddComponent<VideoMaker>();
  ChannelProbe<> off{VideoMaker::SwitchOffAllUIAction};
  ChannelProbe<> on{VideoMaker::SwitchOnAllUIAction};
  EXPECT_TRUE(maker.KeyPressed("O"));
  EXPECT_TRUE(maker.KeyPressed("p"));
  EXPECT_FALSE(maker.KeyPressed("Q"));
  EXPECT_FALSE(maker.KeyPressed(""));
  // The whole string has to match one key, so two key letters together are refused.
  EXPECT_FALSE(maker.KeyPressed("Op"));
  EXPECT_EQ(off.Count(), 1u);
  EXPECT_EQ(on.Count(), 1u);
  maker.SetEnabled(false);
  EXPECT_FALSE(maker.KeyPressed("O"));
}

}  // namespace
