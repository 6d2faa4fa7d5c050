/*
 * Checks how a camera maps world points into view and viewport space, then how a brain on the
 * camera's object picks among virtual cameras and drives that object's position and the camera's
 * size. The mapping tests call the camera directly, with no scene step between a change and its
 * reading. The rig tests change cameras or targets and then step the scene, since the results are
 * read from the camera object after the step.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Camera;
using engine::CameraBrain;
using engine::VirtualCamera;

// Fifty steps make one second, which the step counts in the blend and follow tests rely on.
constexpr float kDt = 0.02f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what = "") {
  EXPECT_LT(glm::distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                            << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// Pitch and yaw are both nonzero and unequal, so swapped axes show. Unrotated, forward is +z while
// the view looks along -z, so the view has to mirror that axis as well as rotate.
TEST(CameraTest, ViewKeepsTheEditorsRightUpAndForward) {
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("camera");
  Camera& camera = object.AddComponent<Camera>();
  object.SetPosition({3, 10, -4});
  object.SetRotation(engine::MathUtil::Euler({50, 30, 0}));
  const glm::mat4 view = camera.View();
  auto toView = [&](const glm::vec3& p) { return glm::vec3(view * glm::vec4(p, 1)); };
  ExpectNear(toView(object.Position()), {0, 0, 0}, 1e-4f, "eye");
  ExpectNear(toView(object.Position() + object.Forward() * 5.0f), {0, 0, -5}, 1e-4f, "ahead is -z");
  ExpectNear(toView(object.Position() + object.Right() * 2.0f), {2, 0, 0}, 1e-4f, "right is +x");
  ExpectNear(toView(object.Position() + object.Up() * 2.0f), {0, 2, 0}, 1e-4f, "up is +y");
}

TEST(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.orthographicSize = 12;
  camera.aspect = 2;
  const glm::vec3 ahead(0, 0, 20);
  // Viewport x and y run from 0 to 1, and z is the distance ahead in world units. Size 12 at
  // aspect 2 gives a half width of 24, so y 12 is the top edge and x 24 the right one.
  ExpectNear(camera.WorldToViewport(ahead), {0.5f, 0.5f, 20}, 1e-4f, "centre");
  ExpectNear(camera.WorldToViewport(ahead + glm::vec3(0, 12, 0)), {0.5f, 1, 20}, 1e-4f, "top edge");
  ExpectNear(camera.WorldToViewport(ahead + glm::vec3(24, 0, 0)), {1, 0.5f, 20}, 1e-4f,
             "right edge");
  const glm::vec3 back = camera.ViewportToWorld({0.25f, 0.75f, 20});
  ExpectNear(camera.WorldToViewport(back), {0.25f, 0.75f, 20}, 1e-4f, "round trip");
}

// A least half-width widens a narrow (upright) view by showing more height, and leaves a wide
// one as its size says; the way back from the viewport agrees with the way there.
TEST(CameraTest, ALeastHalfWidthShowsMoreHeightOnANarrowScreen) {
  struct Case {
    float aspect;
    float halfHeight;  // what the view shows up and down
  };
  // Half the height is the larger of 9 and 8 / aspect: at 16:9 that is 9 against 4.5, at aspect
  // 0.25 it is 32 against 9.
  const Case cases[] = {
      {16.0f / 9.0f, 9},                         // wide: 16 across, more than the least
      {1, 9},                                    // square: 9 across, just over
      {412.0f / 915.0f, 8 / (412.0f / 915.0f)},  // a phone upright: 8 across, taller
      {0.25f, 32},
  };
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.orthographicSize = 9;
  camera.leastHalfWidth = 8;
  const glm::vec3 ahead(0, 0, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    camera.aspect = c.aspect;
    EXPECT_FLOAT_EQ(camera.HalfHeight(), c.halfHeight);
    // One camera serves all the cases, so a height written back into the size would carry over
    // into the next case.
    EXPECT_FLOAT_EQ(camera.orthographicSize, 9) << "the size the rig set stays";
    ExpectNear(camera.WorldToViewport(ahead + glm::vec3(0, c.halfHeight, 0)), {0.5f, 1, 20}, 1e-4f,
               "top edge");
    const float halfWidth = c.halfHeight * c.aspect;
    EXPECT_GE(halfWidth, 8 - 1e-4f);
    ExpectNear(camera.WorldToViewport(ahead + glm::vec3(halfWidth, 0, 0)), {1, 0.5f, 20}, 1e-4f,
               "right edge");
    ExpectNear(camera.ViewportToWorld({1, 1, 20}), ahead + glm::vec3(halfWidth, c.halfHeight, 0),
               1e-3f, "the corner back");
  }
}

// Members are built in the order they stand: the scene must come first, then the object, then the
// components added to it.
class CameraRigTest : public testing::Test {
 protected:
  engine::Scene scene;
  engine::SceneObject& cameraObject = scene.CreateObject("main camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();

  VirtualCamera& MakeVirtual(const char* name, int priority, const glm::vec3& at, float size) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    VirtualCamera& v = o.AddComponent<VirtualCamera>();
    v.priority = priority;
    v.orthographicSize = size;
    return v;
  }
};

TEST_F(CameraRigTest, ShowsTheHighestPriorityAndTheLatestOnATie) {
  VirtualCamera& low = MakeVirtual("low", 5, {0, 0, 0}, 8);
  VirtualCamera& high = MakeVirtual("high", 20, {10, 0, 0}, 12);
  scene.Step(kDt);
  EXPECT_EQ(brain.Live(), &high);
  ExpectNear(cameraObject.Position(), {10, 0, 0}, 1e-4f, "the first camera is shown at once");
  EXPECT_FLOAT_EQ(camera.orthographicSize, 12);
  VirtualCamera& tie = MakeVirtual("tie", 20, {20, 0, 0}, 12);
  scene.Step(kDt);
  EXPECT_EQ(brain.Live(), &tie);
  tie.SetEnabled(false);
  high.SetEnabled(false);
  scene.Step(kDt);
  EXPECT_EQ(brain.Live(), &low);
}

TEST_F(CameraRigTest, BlendsToANewLiveCameraOverTheBlendTime) {
  brain.blendTime = 1.0f;
  MakeVirtual("area", 10, {0, 0, 0}, 8);
  // Makes the area camera live first: the first camera is shown at once, so without this step the
  // hero camera would appear with no blend.
  scene.Step(kDt);
  VirtualCamera& hero = MakeVirtual("hero", 20, {10, 0, 0}, 12);
  for (int i = 0; i < 25; ++i) {  // half the blend
    scene.Step(kDt);
  }
  EXPECT_TRUE(brain.IsBlending());
  // One even step moves x by 0.2, so the tolerance leaves room for a blend that is a step early or
  // late.
  ExpectNear(cameraObject.Position(), {5, 0, 0}, 0.3f, "halfway");
  EXPECT_NEAR(camera.orthographicSize, 10, 0.2f);
  // With the 25 before, 51 steps make 1.02 s, a step past the end, so rounding in the summed time
  // can't leave the blend unfinished.
  for (int i = 0; i < 26; ++i) {
    scene.Step(kDt);
  }
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(brain.Live(), &hero);
  ExpectNear(cameraObject.Position(), {10, 0, 0}, 1e-4f, "arrived");
  EXPECT_FLOAT_EQ(camera.orthographicSize, 12);
}

TEST_F(CameraRigTest, FollowsItsTargetAtItsOffset) {
  engine::SceneObject& target = scene.CreateObject("hero");
  VirtualCamera& follow = MakeVirtual("follow", 10, {0, 0, 0}, 10);
  follow.followOffset = {0, 14, -12};
  follow.SetFollow(&target);
  scene.Step(kDt);
  target.SetPosition({4, 0, 6});
  scene.Step(kDt);
  ExpectNear(cameraObject.Position(), {4, 14, -6}, 1e-4f, "no damping");

  follow.damping = 0.5f;
  target.SetPosition({14, 0, 6});
  scene.Step(kDt);
  // The goal moved 10 along x, and one damped step must cover between 1% and 10% of that.
  const float firstStep = cameraObject.Position().x - 4;
  EXPECT_GT(firstStep, 0.1f);
  EXPECT_LT(firstStep, 1.0f);
  for (int i = 0; i < 250; ++i) {
    scene.Step(kDt);
  }
  ExpectNear(cameraObject.Position(), {14, 14, -6}, 0.01f, "caught up");
  // The virtual camera must let go of the destroyed target and keep its last place, not return to
  // where it was made.
  scene.Destroy(target);
  scene.Step(kDt);
  EXPECT_EQ(follow.Follow(), nullptr);
  ExpectNear(cameraObject.Position(), {14, 14, -6}, 0.01f, "stays where it was");
}

}  // namespace
