// Pooled objects that leave their parent while in use (shells flying in world space) go to the
// top level of the scene; with room reserved for the pool, moving them there and back allocates
// nothing, even at a peak the scene never saw. Every operator new of this program is counted.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr size_t kPool = 40;

class RootRoom : public testing::Test {
 protected:
  void SetUp() override {
    pool = &scene.CreateObject("Pool");
    for (size_t i = 0; i < kPool; ++i) {
      shells.push_back(&scene.CreateObject("Shell", pool));
    }
  }
  // Every shell to the top level, then back under the pool; the allocations this made.
  size_t FlyAll() {
    const testsupport::AllocationScope scope;
    for (engine::SceneObject* shell : shells) {
      shell->SetParent(nullptr, true);
    }
    for (engine::SceneObject* shell : shells) {
      shell->SetParent(pool, true);
    }
    return scope.Count();
  }

  engine::Scene scene;
  engine::SceneObject* pool = nullptr;
  std::vector<engine::SceneObject*> shells;
};

TEST_F(RootRoom, AllShellsInFlightAtOnceFitTheReservedRoom) {
  scene.ReserveRootRoom(kPool);
  scene.CreateObject("Later root");  // roots made after the reservation keep the room free
  EXPECT_EQ(FlyAll(), 0u);
  EXPECT_EQ(scene.RootCount(), 2u);
}

TEST_F(RootRoom, WithoutRoomTheFirstPeakGrowsTheTopLevel) {
  EXPECT_GT(FlyAll(), 0u);
  EXPECT_EQ(FlyAll(), 0u) << "the second flight finds the room the first one made";
}

}  // namespace
