#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiView.h"
#include "game/core/Player.h"
#include "game/lifecycle/GameManager.h"
#include "game/session/GameSession.h"
#include "game/ui/GamePanelController.h"
#include "game/world/HexController.h"
#include "tests/support/CameraView.h"
#include "tests/support/ShippedGame.h"

// The world-space bars over the buildings stand over their own building and clear of each
// other: the shipped island with every tile opened (every building placed, each with its bar),
// seen through the game's camera at the window sizes a player uses.
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Box {
  std::string name;
  glm::vec2 min;
  glm::vec2 max;
  glm::vec2 tile{0, 0};  // the centre of the bar's tile on the ground, on the screen

  bool Overlaps(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

const engine::SceneObject* Tile(const engine::SceneObject& object) {
  for (const engine::SceneObject* p = &object; p != nullptr; p = p->Parent()) {
    if (p->GetComponent<Environment::HexController>() != nullptr) {
      return p;
    }
  }
  return nullptr;
}

// The window's size, and whether the tiles without a building wait to be paid for (each with
// its price label) rather than stand open.
using Setting = std::tuple<glm::vec2, bool>;

bool HasBuilding(Environment::HexType type) {
  using Environment::HexType;
  return type == HexType::Castle || type == HexType::Tower || type == HexType::Fabric ||
         type == HexType::Market;
}

class WorldBarOverlap : public testing::TestWithParam<Setting>, protected testsupport::ShippedGame {
 protected:
  void SetUp() override {
    const bool payable = std::get<1>(GetParam());
    ASSERT_TRUE(Build(5, [payable](Common::GameContent& loaded) {
      for (Environment::IslandTile& tile : loaded.island.tiles) {
        const bool building = HasBuilding(tile.start.GetHexType());
        const bool waits = payable && !building && tile.start.ZonePrice() > 0;
        tile.start.SetHexState(waits ? Environment::HexState::Available
                                     : Environment::HexState::Open);
      }
    })) << testing::PrintToString(errors.Messages());
    Step(150);  // the loading bar fills
    Common::Player& player = parts.session->Players().ConcretePlayer();
    player.SetTutorialStep(static_cast<int>(content.assets.tutorial.GetTutorial().size()));
    player.SetIsTutorialComplite(true);
    Common::GameManager::PlayerLoadedAction.Raise();
    Step(150);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      scene.Step(kFrame);
    }
  }

  engine::UiView View(glm::vec2 screen) { return testsupport::CameraView(scene, screen); }

  // The screen rectangle of every world canvas that stands on a tile: the buildings' bars and
  // the payment zones' price labels, whole (an upgrade panel that opens lies inside its bar).
  std::vector<Box> Bars(const engine::UiView& view) {
    std::vector<engine::UiCanvas*> canvases;
    engine::UiLayout::CollectCanvases(scene, canvases);
    std::vector<Box> boxes;
    for (engine::UiCanvas* canvas : canvases) {
      const engine::SceneObject* tile = Tile(canvas->Owner());
      if (canvas->Mode() != engine::UiCanvas::RenderMode::WorldSpace || tile == nullptr) {
        continue;
      }
      engine::UiLayout::Walk(*canvas, view, [&](const engine::UiElement& element) {
        Box box{tile->Name() + " / " + canvas->Owner().Name(), glm::vec2(1e9f), glm::vec2(-1e9f),
                glm::vec2(engine::UiLayout::WorldToScreen(view, tile->Position()))};
        for (const glm::vec2& corner : element.quad.corner) {
          box.min = glm::min(box.min, corner);
          box.max = glm::max(box.max, corner);
        }
        boxes.push_back(box);
        return false;  // the canvas's own rectangle holds all of it
      });
    }
    return boxes;
  }
};

TEST_P(WorldBarOverlap, EveryBarStandsOverItsTileAndNoTwoOverlap) {
  const std::vector<Box> bars = Bars(View(std::get<0>(GetParam())));
  ASSERT_GE(bars.size(), std::get<1>(GetParam()) ? 40u : 15u);  // the buildings, the prices
  for (size_t i = 0; i < bars.size(); ++i) {
    // Over its own tile: above the tile's centre, and the tile's centre under it.
    EXPECT_LT(bars[i].max.y, bars[i].tile.y) << bars[i].name;
    EXPECT_LT(bars[i].min.x, bars[i].tile.x) << bars[i].name;
    EXPECT_GT(bars[i].max.x, bars[i].tile.x) << bars[i].name;
    for (size_t j = i + 1; j < bars.size(); ++j) {
      EXPECT_FALSE(bars[i].Overlaps(bars[j])) << bars[i].name << " and " << bars[j].name;
    }
  }
}

// The day's banner (1.5 s at each day start) leaves the castle's bar by the hero uncovered: it
// takes the progress bar's row at the top, over no more of the island than the HUD's top row
// covers all day.
TEST_P(WorldBarOverlap, TheDayBannerLeavesTheCastlesBarUncovered) {
  scene.Service<engine::UiEventSystem>().SetView(View(std::get<0>(GetParam())));
  Step(1);  // the HUD lays itself out for the window
  const engine::UiView view = View(std::get<0>(GetParam()));
  engine::SceneObject& banner = *parts.screens.hud->infoContainer;
  banner.SetActive(true);
  banner.SetLocalScale(glm::vec3(1));
  engine::UiQuad quad;
  ASSERT_TRUE(engine::UiLayout::ScreenQuad(*banner.GetComponent<engine::UiRect>(), view, quad));
  Box box{"banner", glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const glm::vec2& corner : quad.corner) {
    box.min = glm::min(box.min, corner);
    box.max = glm::max(box.max, corner);
  }
  size_t castle = 0;
  for (const Box& bar : Bars(view)) {
    if (bar.name.find("Castle") != std::string::npos) {
      ++castle;
      EXPECT_FALSE(box.Overlaps(bar)) << bar.name;
    }
  }
  EXPECT_EQ(castle, 1u);
  engine::SceneObject& hint = *parts.screens.hud->panelContainer->FindInDescendants("TutorialHint");
  hint.SetActive(true);  // its place, shown or not
  ASSERT_TRUE(engine::UiLayout::ScreenQuad(*hint.GetComponent<engine::UiRect>(), view, quad));
  float rowBottom = 0;
  for (const glm::vec2& corner : quad.corner) {
    rowBottom = std::max(rowBottom, corner.y);
  }
  EXPECT_LE(box.max.y, rowBottom + 0.5f) << "lower than the top row";
}

INSTANTIATE_TEST_SUITE_P(Windows, WorldBarOverlap,
                         testing::Combine(testing::Values(glm::vec2(1280, 720),
                                                          glm::vec2(1920, 1080),
                                                          glm::vec2(1280, 1024)),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<Setting>& setting) {
                           const glm::vec2 size = std::get<0>(setting.param);
                           return std::to_string(static_cast<int>(size.x)) + "x" +
                                  std::to_string(static_cast<int>(size.y)) +
                                  (std::get<1>(setting.param) ? "WithPrices" : "AllOpen");
                         });

}  // namespace
