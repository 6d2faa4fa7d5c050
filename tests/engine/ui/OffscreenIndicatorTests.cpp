#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/OffscreenTargets.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::OffscreenIndicator;
using Placement = OffscreenIndicator::Placement;

constexpr glm::vec2 kCanvas{1920, 1080};

// A camera at the origin looking along +Z (+X right, +Y up on the screen), 16:9.
glm::mat4 ViewProjection(engine::Scene& scene, bool orthographic) {
  engine::SceneObject& object = scene.CreateObject("Camera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographic = orthographic;
  camera.orthographicSize = 10;  // 10 units up and down, 17.8 left and right
  camera.fieldOfView = 60;
  return camera.ViewProjection();
}

OffscreenIndicator::Look EvenMargins(float margin) {
  OffscreenIndicator::Look look;
  look.margins = {margin, margin, margin, margin};
  look.arrowSize = 50;
  look.badgeSize = 100;
  return look;
}

struct EdgeCase {
  const char* what;
  bool orthographic;
  glm::vec3 target;
  glm::vec2 point;  // where the arrow's tip touches the margin
  float angle;      // degrees counter-clockwise from the right
};

// Targets straight off each side, and behind the camera: the arrow's tip sits on the margin on
// the line from the screen's centre toward the target, and the arrow points that way. Behind the
// camera of a perspective view the target keeps its own side (a division by the negative depth
// would mirror it).
TEST(OffscreenIndicatorPlace, ATargetOffEachSideOrBehindSitsOnTheMarginPointingAtIt) {
  const EdgeCase cases[] = {
      {"right", true, {100, 0, 10}, {1880, 540}, 0},
      {"left", true, {-100, 0, 10}, {40, 540}, 180},
      {"above", true, {0, 100, 10}, {960, 1040}, 90},
      {"below", true, {0, -100, 10}, {960, 40}, -90},
      {"behind an orthographic camera, to the right", true, {5, 0, -10}, {1880, 540}, 0},
      {"perspective, off to the left", false, {-100, 0, 10}, {40, 540}, 180},
      {"behind a perspective camera, to the right", false, {5, 0, -10}, {1880, 540}, 0},
      {"behind a perspective camera, up and in the middle", false, {0, 1, -10}, {960, 1040}, 90},
      {"straight behind a perspective camera", false, {0, 0, -10}, {960, 40}, -90},
  };
  const OffscreenIndicator::Look look = EvenMargins(40);
  for (const EdgeCase& c : cases) {
    engine::Scene scene;
    const Placement p =
        OffscreenIndicator::Place(ViewProjection(scene, c.orthographic), c.target, kCanvas, look);
    EXPECT_TRUE(p.shown) << c.what;
    EXPECT_TRUE(p.offScreen) << c.what;
    EXPECT_NEAR(p.point.x, c.point.x, 0.5f) << c.what;
    EXPECT_NEAR(p.point.y, c.point.y, 0.5f) << c.what;
    EXPECT_NEAR(p.angle, c.angle, 0.01f) << c.what;
    // The badge stands inward of the arrow, the arrow's length and half its own size away.
    EXPECT_NEAR(glm::distance(p.badge, p.point), 50 + 100 * 0.5f, 0.01f) << c.what;
    EXPECT_NEAR(glm::dot(p.point - p.badge, p.direction), 100, 0.01f) << c.what;
  }
}

// A target off a corner: the tip is on the margin's border, on the line from the centre to the
// target's point on the screen.
TEST(OffscreenIndicatorPlace, ATargetOffACornerIsOnTheBorderOnTheLineToIt) {
  engine::Scene scene;
  const glm::mat4 vp = ViewProjection(scene, true);
  const OffscreenIndicator::Look look = EvenMargins(40);
  const glm::vec3 target{40, 25, 10};  // right of and above the screen
  const Placement p = OffscreenIndicator::Place(vp, target, kCanvas, look);
  ASSERT_TRUE(p.offScreen);
  const glm::vec4 clip = vp * glm::vec4(target, 1);
  const glm::vec2 onScreen = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * kCanvas;
  const glm::vec2 toTarget = glm::normalize(onScreen - kCanvas * 0.5f);
  EXPECT_NEAR(glm::dot(p.direction, toTarget), 1.0f, 1e-5f);
  EXPECT_NEAR(p.angle, glm::degrees(std::atan2(toTarget.y, toTarget.x)), 0.01f);
  const bool onRight = std::abs(p.point.x - 1880) < 0.5f && p.point.y <= 1040.5f;
  const bool onTop = std::abs(p.point.y - 1040) < 0.5f && p.point.x <= 1880.5f;
  EXPECT_TRUE(onRight || onTop) << p.point.x << ", " << p.point.y;
  EXPECT_GT(p.point.x, 960);
  EXPECT_GT(p.point.y, 540);
}

// On the screen there is no marker, or with showOnScreen the badge alone above the target; the
// margins only say where markers go, so a target seen inside a margin's band has none either.
TEST(OffscreenIndicatorPlace, OnTheScreenNoMarkerOrTheBadgeAloneAboveIt) {
  engine::Scene scene;
  const glm::mat4 vp = ViewProjection(scene, true);
  OffscreenIndicator::Look look = EvenMargins(40);
  const Placement hidden = OffscreenIndicator::Place(vp, {0, 0, 10}, kCanvas, look);
  EXPECT_FALSE(hidden.shown);
  EXPECT_FALSE(hidden.offScreen);

  look.showOnScreen = true;
  look.onScreenLift = 70;
  const Placement marked = OffscreenIndicator::Place(vp, {8.889f, 5, 10}, kCanvas, look);
  EXPECT_TRUE(marked.shown);
  EXPECT_FALSE(marked.offScreen);
  EXPECT_NEAR(marked.point.x, 1440, 0.5f);  // a quarter of the width right of the centre
  EXPECT_NEAR(marked.point.y, 810, 0.5f);   // a quarter of the height above it
  EXPECT_NEAR(marked.badge.y - marked.point.y, 70, 0.01f);

  look.showOnScreen = false;
  look.margins = {300, 300, 300, 300};
  EXPECT_FALSE(OffscreenIndicator::Place(vp, {17.5f, 9.5f, 10}, kCanvas, look).shown);
  EXPECT_TRUE(OffscreenIndicator::Place(vp, {17.9f, 9.5f, 10}, kCanvas, look).offScreen);
}

// Margins of different widths move the border the tip keeps to; margins wider than the canvas
// leave its middle, and nothing turns into NaN; a target at no place gets no marker.
TEST(OffscreenIndicatorPlace, MarginsSetTheBorderAndTooWideMarginsLeaveTheMiddle) {
  engine::Scene scene;
  const glm::mat4 vp = ViewProjection(scene, true);
  OffscreenIndicator::Look look;
  look.margins = {300, 100, 170, 20};  // left, right, top, bottom
  EXPECT_NEAR(OffscreenIndicator::Place(vp, {-100, 0, 10}, kCanvas, look).point.x, 300, 0.5f);
  EXPECT_NEAR(OffscreenIndicator::Place(vp, {100, 0, 10}, kCanvas, look).point.x, 1820, 0.5f);
  EXPECT_NEAR(OffscreenIndicator::Place(vp, {0, 100, 10}, kCanvas, look).point.y, 910, 0.5f);
  EXPECT_NEAR(OffscreenIndicator::Place(vp, {0, -100, 10}, kCanvas, look).point.y, 20, 0.5f);

  look.margins = {5000, 5000, 5000, 5000};
  const Placement p = OffscreenIndicator::Place(vp, {100, 30, 10}, kCanvas, look);
  EXPECT_TRUE(p.offScreen);
  EXPECT_FALSE(std::isnan(p.point.x) || std::isnan(p.point.y) || std::isnan(p.angle));
  EXPECT_NEAR(p.point.x, 960, 0.5f);
  EXPECT_NEAR(p.point.y, 540, 0.5f);

  const float nan = std::nanf("");
  EXPECT_FALSE(OffscreenIndicator::Place(vp, {nan, 0, 10}, kCanvas, look).shown);
}

// The indicator on a screen canvas with its camera: each shown target gets a marker, hidden ones
// lose it, and the markers follow the camera in the frame it moves.
class IndicatorScene : public testing::Test {
 protected:
  void SetUp() override {
    camera = &scene.CreateObject("Camera").AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    scene.Build("Canvas", [&](engine::SceneObject& root) {
      root.AddComponent<engine::UiCanvas>();
      engine::SceneObject& object = scene.CreateObject("Indicator", &root);
      indicator = &object.AddComponent<OffscreenIndicator>();
      indicator->look = EvenMargins(40);
      indicator->look.markers = 2;
    });
    indicator->Init(camera);
  }

  engine::OffscreenTarget& Target(const char* name, glm::vec3 at, const char* icon) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetLocalPosition(at);
    auto& target = object.AddComponent<engine::OffscreenTarget>();
    target.SetIcon(icon);
    return target;
  }
  engine::SceneObject& Marker(int i) { return indicator->Owner().Child(static_cast<size_t>(i)); }
  glm::vec2 BadgeAt(int i) { return Marker(i).GetComponent<engine::UiRect>()->AnchoredPosition(); }
  std::string Icon(int i) {
    return Marker(i).Find("Icon")->GetComponent<engine::UiImage>()->Icon();
  }
  float ArrowTurn(int i) {
    return Marker(i).Find("Arrow")->GetComponent<engine::UiRect>()->Rotation();
  }

  engine::Scene scene;
  engine::Camera* camera = nullptr;
  OffscreenIndicator* indicator = nullptr;
};

TEST_F(IndicatorScene, EachShownTargetHasAMarkerWithItsIconAndHiddenOnesHaveNone) {
  EXPECT_EQ(indicator->MarkerCount(), 2);
  engine::OffscreenTarget& wood = Target("Wood factory", {100, 0, 10}, "wood");
  engine::OffscreenTarget& market = Target("Market", {0, -100, 10}, "coin");
  Target("Castle", {0, 0, 10}, "star");  // on the screen: no marker
  scene.Step(0.02f);
  ASSERT_TRUE(Marker(0).ActiveSelf());
  EXPECT_EQ(Icon(0), "wood");
  EXPECT_NEAR(BadgeAt(0).x, 1880 - 50 - 50, 0.5f);
  EXPECT_NEAR(ArrowTurn(0), -90, 0.01f);  // the arrow drawn pointing up, turned to the right
  ASSERT_TRUE(Marker(1).ActiveSelf());
  EXPECT_EQ(Icon(1), "coin");
  EXPECT_NEAR(BadgeAt(1).y, 40 + 50 + 50, 0.5f);
  EXPECT_NEAR(ArrowTurn(1), -180, 0.01f);  // pointing down
  EXPECT_EQ(indicator->MarkerCount(), 3);  // one more than made at first, for the third target
  EXPECT_FALSE(Marker(2).ActiveSelf());

  wood.Owner().SetActive(false);
  scene.Step(0.02f);
  EXPECT_EQ(Icon(0), "coin");  // the market moved up to the first marker
  EXPECT_FALSE(Marker(1).ActiveSelf());
  market.SetEnabled(false);
  scene.Step(0.02f);
  EXPECT_FALSE(Marker(0).ActiveSelf());
  EXPECT_EQ(scene.Service<engine::OffscreenTargets>().All().size(), 1u);
}

TEST_F(IndicatorScene, MarkersFollowTheCameraAndTheScreenSize) {
  Target("Factory", {30, 0, 10}, "stone");
  scene.Step(0.02f);
  ASSERT_TRUE(Marker(0).ActiveSelf());
  EXPECT_NEAR(BadgeAt(0).x, 1780, 0.5f);

  camera->Owner().SetLocalPosition({25, 0, 0});  // the factory comes into view
  scene.Step(0.02f);
  EXPECT_FALSE(Marker(0).ActiveSelf());

  camera->Owner().SetLocalPosition({60, 0, 0});  // and goes out on the other side
  scene.Step(0.02f);
  ASSERT_TRUE(Marker(0).ActiveSelf());
  EXPECT_NEAR(BadgeAt(0).x, 40 + 100, 0.5f);

  engine::UiView small;
  small.screenSize = {960, 540};  // half the reference: the canvas keeps 1920 x 1080 units
  camera->aspect = 960.0f / 540.0f;
  scene.Service<engine::UiEventSystem>().SetView(small);
  scene.Step(0.02f);
  EXPECT_NEAR(BadgeAt(0).x, 40 + 100, 0.5f);
  engine::UiView tall;
  tall.screenSize = {1080, 1920};  // a phone held upright: 1080 x 1920 units
  camera->aspect = 1080.0f / 1920.0f;
  scene.Service<engine::UiEventSystem>().SetView(tall);
  camera->Owner().SetLocalPosition({0, 0, 0});
  scene.Step(0.02f);
  EXPECT_NEAR(BadgeAt(0).x, 1080 - 40 - 100, 0.5f);
  EXPECT_NEAR(BadgeAt(0).y, 960, 0.5f);
}

TEST(OffscreenIndicatorInit, WithoutACanvasItSaysSoOnceAndShowsNothing) {
  engine::Scene scene;
  scene.CreateObject("Camera").AddComponent<engine::Camera>();
  auto& indicator = scene.CreateObject("Loose indicator").AddComponent<OffscreenIndicator>();
  {
    const engine::LogCapture log;
    indicator.Init();
    indicator.Init();  // once only
    EXPECT_EQ(log.Count("Loose indicator is on no canvas"), 1u);
  }
  auto& target = scene.CreateObject("Target").AddComponent<engine::OffscreenTarget>();
  target.Owner().SetLocalPosition({100, 0, 10});
  scene.Step(0.02f);
  ASSERT_EQ(indicator.MarkerCount(), indicator.look.markers);
  for (int i = 0; i < indicator.MarkerCount(); ++i) {
    EXPECT_FALSE(indicator.Owner().Child(static_cast<size_t>(i)).ActiveSelf());
  }
}

}  // namespace
