#include <gtest/gtest.h>

#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "tests/support/ShippedGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game's navigation crowd holds as many agents as scene/invasion.json says, from the
// surface built when the island is ready.
class CrowdCapacity : public testing::Test, protected testsupport::ShippedGame {};

TEST_F(CrowdCapacity, ComesFromTheInvasionAssets) {
  int shipped = 0;
  ASSERT_TRUE(Build(7, [&](Common::GameContent& loaded) {
    shipped = loaded.assets.invasion.crowdCapacity;
    loaded.assets.invasion.crowdCapacity = 7;
  }));
  EXPECT_EQ(shipped, 512);
  for (int i = 0; i < 150; ++i) {
    scene.Step(kFrame);  // the loading bar fills and the island is built
  }
  const engine::NavWorld& navigation = scene.Service<engine::NavWorld>();
  ASSERT_TRUE(navigation.HasSurface());
  EXPECT_EQ(navigation.GetSettings().maxAgents, 7);
}

}  // namespace
