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
  ASSERT_TRUE(Common::GameContent::Load(HEXHOLD_TEST_ASSET_DIR, content, errors));
  EXPECT_EQ(content.assets.invasion.crowdCapacity, 512);
  content.assets.invasion.crowdCapacity = 7;
  services.keyValueStore = &store;
  services.analytics = &analytics;
  services.appInfo = &appInfo;
  Common::GameScene::Options options;
  content.ApplyTo(options);
  parts = Common::GameScene::Build(scene, content.assets, content.island, services, options);
  for (int i = 0; i < 150; ++i) {
    scene.Step(kFrame);  // the loading bar fills and the island is built
  }
  const engine::NavWorld& navigation = scene.Service<engine::NavWorld>();
  ASSERT_TRUE(navigation.HasSurface());
  EXPECT_EQ(navigation.GetSettings().maxAgents, 7);
}

}  // namespace
