#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::UiCanvas;
using engine::UiElement;
using engine::UiLayout;
using engine::UiRect;
using engine::UiView;

struct ScaleCase {
  glm::vec2 screen;
  float match;
  float userScale;
  float expected;
};

TEST(UiCanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
  const ScaleCase cases[] = {
      {{1920, 1080}, 0.5f, 1, 1.0f},        // the reference itself
      {{3840, 2160}, 0.5f, 1, 2.0f},        // 4K doubles everything
      {{960, 540}, 0.0f, 1, 0.5f},          // half size
      {{1920, 540}, 1.0f, 1, 0.5f},         // matching height follows the height
      {{1920, 540}, 0.0f, 1, 1.0f},         // matching width follows the width
      {{1920, 540}, 0.5f, 1, 0.70710677f},  // geometric mean between the two
      {{1280, 720}, 0.5f, 1.5f, 1.0f},      // the player's UI scale multiplies
  };
  for (const ScaleCase& c : cases) {
    UiCanvas canvas;
    canvas.SetMatchWidthOrHeight(c.match);
    UiView view;
    view.screenSize = c.screen;
    view.userScale = c.userScale;
    EXPECT_NEAR(canvas.ScaleFactor(view), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
}

// A least size holds the scale down where the window or the player's scale would leave less
// room, and changes nothing where there is room.
TEST(UiCanvasScale, AMinimumSizeHoldsTheScaleDown) {
  const ScaleCase cases[] = {
      {{1920, 1080}, 0.5f, 1, 1.0f},              // room enough
      {{1920, 1080}, 0.5f, 2.5f, 1080 / 760.0f},  // held by the height
      {{800, 600}, 0.5f, 2.5f, 800 / 1100.0f},    // held by the width
      {{640, 900}, 0.5f, 0.5f, 0.26352313f},      // small scales are the player's own
  };
  for (const ScaleCase& c : cases) {
    UiCanvas canvas;
    canvas.SetMatchWidthOrHeight(c.match);
    canvas.SetMinimumSize({1100, 760});
    UiView view;
    view.screenSize = c.screen;
    view.userScale = c.userScale;
    EXPECT_NEAR(canvas.ScaleFactor(view), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    EXPECT_GE(c.screen.x / canvas.ScaleFactor(view), 1100 - 0.01f);
    EXPECT_GE(c.screen.y / canvas.ScaleFactor(view), 760 - 0.01f);
  }
}

// A screen canvas on a 1920x1080 window (scale 1) with one child laid out by each case.
class ScreenLayout : public testing::Test {
 protected:
  engine::Scene scene;
  UiView view;

  // The child's quad as (min x, min y, max x, max y) in screen pixels, y down.
  glm::vec4 Lay(const std::function<void(UiRect&)>& setup, glm::vec2 screen = {1920, 1080}) {
    view.screenSize = screen;
    engine::SceneObject& root = scene.Build("Canvas", [&](engine::SceneObject& canvas) {
      canvas.AddComponent<UiCanvas>();
      engine::SceneObject& child = scene.CreateObject("Child", &canvas);
      setup(child.AddComponent<UiRect>());
    });
    glm::vec4 out{-1};
    UiLayout::Walk(*root.GetComponent<UiCanvas>(), view, [&](const UiElement& e) {
      if (e.depth == 1) {
        out = {e.quad.Min(), e.quad.Max()};
      }
      return true;
    });
    scene.Destroy(root);
    scene.FlushDestroyed();
    return out;
  }
};

struct AnchorCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  glm::vec4 expected;
};

TEST_F(ScreenLayout, AnchorsPivotAndSizePlaceTheRectangle) {
  const AnchorCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {860, 490, 1060, 590}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 30, 120, 80}},
      {"bottom-right corner",
       {1, 0},
       {1, 0},
       {1, 0},
       {-10, 10},
       {100, 50},
       {1810, 1020, 1910, 1070}},
      {"stretched with inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {20, 20, 1900, 1060}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 0, 1920, 120}},
      {"moved up means smaller screen y",
       {0.5f, 0},
       {0.5f, 0},
       {0.5f, 0},
       {0, 100},
       {10, 10},
       {955, 970, 965, 980}},
  };
  for (const AnchorCase& c : cases) {
    const glm::vec4 got = Lay([&](UiRect& r) {
      r.SetAnchors(c.anchorMin, c.anchorMax);
      r.SetPivot(c.pivot);
      r.SetAnchoredPosition(c.position);
      r.SetSizeDelta(c.size);
    });
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i], c.expected[i], 1e-3f) << c.what << " component " << i;
    }
  }
}

TEST_F(ScreenLayout, SmallWindowScalesPositionsAndSizesTogether) {
  // 960x540 is half the reference: a top-left badge keeps its place relative to the corner.
  const glm::vec4 got = Lay([](UiRect& r) { r.Place({0, 1}, {40, -40}, {200, 80}); }, {960, 540});
  EXPECT_NEAR(got.x, 20, 1e-3f);
  EXPECT_NEAR(got.y, 20, 1e-3f);
  EXPECT_NEAR(got.z, 120, 1e-3f);
  EXPECT_NEAR(got.w, 60, 1e-3f);
}

TEST_F(ScreenLayout, ScaleShrinksAboutThePivotAndCarriesToChildren) {
  engine::SceneObject* panel = nullptr;
  engine::SceneObject& root = scene.Build("Canvas", [&](engine::SceneObject& canvas) {
    canvas.AddComponent<UiCanvas>();
    panel = &scene.CreateObject("Panel", &canvas);
    panel->AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    engine::SceneObject& corner = scene.CreateObject("Corner", panel);
    corner.AddComponent<UiRect>().Place({1, 1}, {0, 0},
                                        {40, 40});  // pivot (1,1): its top-right is the panel's
  });
  panel->SetLocalScale({0.5f, 0.5f, 1});
  std::vector<glm::vec4> quads;
  UiLayout::Walk(*root.GetComponent<UiCanvas>(), view, [&](const UiElement& e) {
    quads.push_back({e.quad.Min(), e.quad.Max()});
    return true;
  });
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1], glm::vec4(860, 490, 1060, 590));  // 400x200 halved about the centre
  EXPECT_EQ(quads[2],
            glm::vec4(1040, 490, 1060, 510));  // the child shrinks with it, into its corner
}

// A turned element turns about its pivot and takes its children with it; its scale applies
// along its own axes, and a quarter turn swaps its screen extent.
TEST_F(ScreenLayout, RotationTurnsAboutThePivotAndCarriesToChildren) {
  engine::SceneObject* panel = nullptr;
  engine::SceneObject& root = scene.Build("Canvas", [&](engine::SceneObject& canvas) {
    canvas.AddComponent<UiCanvas>();
    panel = &scene.CreateObject("Panel", &canvas);
    UiRect& rect = panel->AddComponent<UiRect>();
    rect.Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    rect.SetRotation(90);
    engine::SceneObject& tip = scene.CreateObject("Tip", panel);
    tip.AddComponent<UiRect>().Place({1, 0.5f}, {0, 0}, {40, 40});  // at the panel's right end
  });
  panel->SetLocalScale({0.5f, 1, 1});
  std::vector<engine::UiQuad> quads;
  UiLayout::Walk(*root.GetComponent<UiCanvas>(), view, [&](const UiElement& e) {
    quads.push_back(e.quad);
    return true;
  });
  ASSERT_EQ(quads.size(), 3u);
  const engine::UiQuad& turned = quads[1];
  // 200 x 200 after the scale, stood on end: its lower-left corner goes to the lower right.
  EXPECT_NEAR(turned.corner[0].x, 1060, 1e-3f);
  EXPECT_NEAR(turned.corner[0].y, 640, 1e-3f);
  EXPECT_NEAR(turned.corner[1].x, 1060, 1e-3f);  // its bottom edge runs up the screen
  EXPECT_NEAR(turned.corner[1].y, 440, 1e-3f);
  EXPECT_NEAR(turned.Width(), 200, 1e-3f);
  EXPECT_NEAR(turned.Height(), 200, 1e-3f);
  // The child at the panel's right end is now above the centre (screen y is down).
  EXPECT_NEAR(quads[2].Center().x, 960, 1e-3f);
  EXPECT_NEAR(quads[2].Center().y, 450, 1e-3f);
  EXPECT_NEAR(quads[2].Width(), 20, 1e-3f);
  EXPECT_NEAR(quads[2].Height(), 40, 1e-3f);
}

TEST_F(ScreenLayout, InactiveObjectsAreSkippedWithTheirChildrenAndAlphaMultiplies) {
  engine::SceneObject* hidden = nullptr;
  engine::SceneObject& root = scene.Build("Canvas", [&](engine::SceneObject& canvas) {
    canvas.AddComponent<UiCanvas>();
    canvas.AddComponent<UiRect>().SetAlpha(0.5f);
    engine::SceneObject& shown = scene.CreateObject("Shown", &canvas);
    shown.AddComponent<UiRect>().SetAlpha(0.5f);
    hidden = &scene.CreateObject("Hidden", &canvas);
    scene.CreateObject("UnderHidden", hidden);
  });
  hidden->SetActive(false);
  std::vector<std::string> names;
  std::vector<float> alphas;
  UiLayout::Walk(*root.GetComponent<UiCanvas>(), view, [&](const UiElement& e) {
    names.push_back(e.object->Name());
    alphas.push_back(e.alpha);
    return true;
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Shown"}));
  EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.25f}));
}

// An orthographic camera straight above the origin looking down (north, +z, at the top of the
// screen), 20 units tall, on 1000x1000.
UiView TopDownView() {
  return UiView::Orthographic({0, 50, 0}, engine::MathUtil::Euler({90, 0, 0}), 10, {1000, 1000});
}

TEST(WorldLayout, WorldToScreenMapsTheCameraCentreToTheScreenCentre) {
  const UiView view = TopDownView();
  const glm::vec3 centre = UiLayout::WorldToScreen(view, {0, 0, 0});
  EXPECT_NEAR(centre.x, 500, 1e-3f);
  EXPECT_NEAR(centre.y, 500, 1e-3f);
  const glm::vec3 east = UiLayout::WorldToScreen(view, {5, 0, 0});  // +x is screen right
  EXPECT_NEAR(east.x, 750, 1e-3f);
  const glm::vec3 north = UiLayout::WorldToScreen(view, {0, 0, 5});  // +z is screen up
  EXPECT_NEAR(north.y, 250, 1e-3f);
}

TEST(WorldLayout, AFlatCanvasOnTheGroundProjectsItsRectangle) {
  engine::Scene scene;
  engine::SceneObject& ring = scene.Build("Ring", [](engine::SceneObject& o) {
    auto& canvas = o.AddComponent<UiCanvas>(UiCanvas::RenderMode::WorldSpace);
    canvas.SetWorldUnitsPerUnit(0.01f);
    o.AddComponent<UiRect>().SetSizeDelta({400, 200});  // 4 x 2 world units
  });
  ring.SetPosition({2, 0, 0});
  ring.SetLocalEulerAngles(
      {90, 0, 0});  // canvas +y turns to world +z: lying on the ground, face up
  const UiView view = TopDownView();
  UiElement root;
  UiLayout::Walk(*ring.GetComponent<UiCanvas>(), view, [&](const UiElement& e) {
    root = e;
    return false;
  });
  // x from 0 to 4 world units, z from -1 to 1: 50 pixels per unit.
  EXPECT_NEAR(root.quad.Min().x, 500, 1e-2f);
  EXPECT_NEAR(root.quad.Max().x, 700, 1e-2f);
  EXPECT_NEAR(root.quad.Min().y, 450, 1e-2f);
  EXPECT_NEAR(root.quad.Max().y, 550, 1e-2f);
  EXPECT_NEAR(root.unitPixels, 0.5f, 1e-4f);  // one canvas unit is 0.01 world units = 0.5 px
}

TEST(WorldLayout, AFacingCanvasTurnsToTheCameraAndACanvasBehindItIsSkipped) {
  engine::Scene scene;
  engine::SceneObject& bar = scene.Build("Bar", [](engine::SceneObject& o) {
    o.AddComponent<UiCanvas>(UiCanvas::RenderMode::WorldSpace).SetFaceCamera(true);
    o.AddComponent<UiRect>().SetSizeDelta({200, 100});
  });
  const UiView view = TopDownView();
  int visited = 0;
  glm::vec2 size{0};
  auto walk = [&] {
    visited = 0;
    UiLayout::Walk(*bar.GetComponent<UiCanvas>(), view, [&](const UiElement& e) {
      ++visited;
      size = e.quad.Max() - e.quad.Min();
      return true;
    });
  };
  walk();
  EXPECT_EQ(visited, 1);
  EXPECT_NEAR(size.x, 100, 1e-2f);  // seen face on despite its object facing +z
  EXPECT_NEAR(size.y, 50, 1e-2f);
  bar.SetPosition({0, 60, 0});  // above the camera
  walk();
  EXPECT_EQ(visited, 0);
}

TEST(CanvasOrder, WorldCanvasesFirstThenScreenCanvasesBySortOrder) {
  engine::Scene scene;
  auto add = [&](const char* name, UiCanvas::RenderMode mode, int order) {
    scene.Build(
        name, [&](engine::SceneObject& o) { o.AddComponent<UiCanvas>(mode).SetSortOrder(order); });
  };
  add("HudTop", UiCanvas::RenderMode::ScreenSpace, 10);
  add("Hud", UiCanvas::RenderMode::ScreenSpace, 0);
  add("PriceTag", UiCanvas::RenderMode::WorldSpace, 0);
  engine::SceneObject& off =
      scene.Build("Off", [](engine::SceneObject& o) { o.AddComponent<UiCanvas>(); });
  off.SetActive(false);
  scene.Build("Nested", [&](engine::SceneObject& o) {
    o.AddComponent<UiCanvas>().SetSortOrder(5);
    scene.CreateObject("Inner", &o)
        .AddComponent<UiCanvas>();  // part of Nested, not a canvas of its own
  });
  std::vector<UiCanvas*> canvases;
  UiLayout::CollectCanvases(scene, canvases);
  std::vector<std::string> names;
  for (const UiCanvas* c : canvases) {
    names.push_back(c->Owner().Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"PriceTag", "Hud", "Nested", "HudTop"}));
}

}  // namespace

namespace {

TEST(ScreenQuadOfOneElement, MatchesTheLayoutAndNeedsACanvas) {
  engine::Scene scene;
  engine::UiRect* inner = nullptr;
  scene.Build("Canvas", [&](engine::SceneObject& canvas) {
    canvas.AddComponent<engine::UiCanvas>();
    engine::SceneObject& panel = scene.CreateObject("Panel", &canvas);
    panel.AddComponent<engine::UiRect>().Place({1, 0}, {-100, 100}, {400, 300});
    engine::SceneObject& button = scene.CreateObject("Button", &panel);
    inner = &button.AddComponent<engine::UiRect>();
    inner->Place({0, 1}, {10, -10}, {50, 20});
  });
  engine::UiQuad quad{};
  ASSERT_TRUE(engine::UiLayout::ScreenQuad(*inner, engine::UiView{}, quad));
  // The panel spans x 1420..1820, y 680..980 on screen; the button hangs from its top-left corner.
  EXPECT_EQ(quad.Min(), glm::vec2(1430, 690));
  EXPECT_EQ(quad.Max(), glm::vec2(1480, 710));
  engine::SceneObject& loose =
      scene.Build("Loose", [](engine::SceneObject& o) { o.AddComponent<engine::UiRect>(); });
  EXPECT_FALSE(
      engine::UiLayout::ScreenQuad(*loose.GetComponent<engine::UiRect>(), engine::UiView{}, quad));
}

}  // namespace
