// The off-screen indicator's warm frames allocate nothing on the heap: every operator new of this
// program is counted (it is linked with the counting operator new, on its own).
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/UiCanvas.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Six targets round the camera, some on the screen and some off it, while the camera pans and
// targets are shown and hidden: markers move, turn, change icons and come and go.
TEST(OffscreenIndicatorAllocation, FollowingTheCameraAndTargetsComingAndGoingAllocatesNothing) {
  engine::Scene scene;
  auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
  engine::OffscreenIndicator* indicator = nullptr;
  scene.Build("Canvas", [&](engine::SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    indicator = &scene.CreateObject("Indicator", &root).AddComponent<engine::OffscreenIndicator>();
    indicator->look.markers = 4;
  });
  indicator->Init(&camera);
  const char* icons[] = {"wood", "stone", "coin"};
  std::vector<engine::SceneObject*> targets;
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject& object = scene.CreateObject("Target");
    object.SetLocalPosition(
        {static_cast<float>(i * 12 - 30), static_cast<float>(i % 3 * 9 - 9), 10});
    object.AddComponent<engine::OffscreenTarget>().SetIcon(icons[i % 3]);
    targets.push_back(&object);
  }
  const auto frames = [&](int count) {
    for (int f = 0; f < count; ++f) {
      const float x = static_cast<float>(f % 40 - 20);
      camera.Owner().SetLocalPosition({x, 0, 0});
      engine::SceneObject& flicker = *targets[static_cast<size_t>(f) % targets.size()];
      flicker.SetActive(!flicker.ActiveSelf());
      scene.Step(1.0f / 60.0f);
    }
  };
  frames(120);  // warm: the markers beyond the first four are made here
  EXPECT_GE(indicator->MarkerCount(), 5);
  const testsupport::AllocationScope scope;
  frames(240);
  EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
