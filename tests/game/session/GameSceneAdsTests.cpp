#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/MemoryNativeBridge.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/StepScene.h"

namespace {

bool Called(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The shipped game on a Java side in memory: the HUD's requests made while it is built reach the
// ad manager and the SDK (the icon ad of "ico" on slot 4, the banner of the wish on slot 0).
TEST(GameSceneAds, HudRequestsMadeWhileTheSceneIsBuiltReachTheSdk) {
  testsupport::ShippedGame game;
  engine::MemoryNativeBridge native;
  game.services.nativeBridge = &native;
  ASSERT_TRUE(game.Build(1));
  testsupport::StepFor(game.scene, 0.5f, 0.1f);
  const std::vector<std::string>& calls = native.Calls();
  EXPECT_TRUE(Called(calls, "showSpecAd(4)"));
  EXPECT_TRUE(Called(calls, "showBanner(0)"));
}

}  // namespace
