#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiView.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameBaseParameters.h"
#include "game/core/GameStorage.h"
#include "game/core/Player.h"
#include "game/defence/CastleController.h"
#include "game/defence/CastleStatusBar.h"
#include "game/defence/TurretController.h"
#include "game/defence/TurretStatusBar.h"
#include "game/defence/UpgradeBar.h"
#include "game/lifecycle/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/production/FactoryController.h"
#include "game/production/FactoryStatusBar.h"
#include "game/production/MarketController.h"
#include "game/session/GameSession.h"
#include "game/world/HexController.h"
#include "game/world/OpenHexDropZone.h"
#include "tests/support/CameraView.h"
#include "tests/support/ShippedGame.h"

// The places the hero must ride to (payment zones, the factories' and the market's spots, the
// castle's and the towers' upgrade zones) each show a ring on the ground wider than the hero, so
// it shows round him while he stands in it; and the camera frames each with its building.
namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct Stop {
  std::string name;
  const engine::SceneObject* ring = nullptr;
  const engine::SceneObject* building = nullptr;  // the tile's object
  // Readies the stop to serve the hero (gives him what it takes) and returns whether it has
  // served him since: taken coins, moved goods, opened its panel.
  std::function<std::function<bool()>()> watch;
};

class StopRings : public testing::Test, protected testsupport::ShippedGame {
 protected:
  void SetUp() override {
    // Every building standing; the other tiles wait to be paid for.
    ASSERT_TRUE(Build(9, [](Common::GameContent& loaded) {
      using Environment::HexType;
      // The day outlasts the ride round every stop (an invasion closes them).
      Common::GameBaseParameters day = loaded.assets.game.GameBaseParameters();
      day.PeriodDuration = 3600;
      loaded.assets.game = Common::GameStorage(day, loaded.assets.game.BuildingSettingsList());
      for (Environment::IslandTile& tile : loaded.island.tiles) {
        const HexType type = tile.start.GetHexType();
        const bool building = type == HexType::Castle || type == HexType::Tower ||
                              type == HexType::Fabric || type == HexType::Market;
        const bool waits = !building && tile.start.ZonePrice() > 0;
        if (type == HexType::Fabric) {
          tile.start.SetZoneStockpile(200);  // goods to take
        }
        tile.start.SetHexState(waits ? Environment::HexState::Available
                                     : Environment::HexState::Open);
      }
    })) << testing::PrintToString(errors.Messages());
    Step(150);
    Common::Player& player = parts.session->Players().ConcretePlayer();
    player.SetTutorialStep(static_cast<int>(content.assets.tutorial.GetTutorial().size()));
    player.SetIsTutorialComplite(true);
    Common::GameManager::PlayerLoadedAction.Raise();
    Step(90);
    // Nothing is bought on the way round (a purchase would bring an ad that holds the game).
    player.GetResource(Common::ResourceType::Coin,
                       player.HaveResources(Common::ResourceType::Coin));
    home = Hero().Owner().Position();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      scene.Step(kFrame);
    }
  }
  static const engine::SceneObject* TileOf(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = &object; p != nullptr; p = p->Parent()) {
      if (p->GetComponent<Environment::HexController>() != nullptr) {
        return p;
      }
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (Environment::HexController* hex : parts.hexes) {
      hex->Owner().GetComponentsInChildren<T>(found);
    }
    return found;
  }
  std::vector<Stop> Stops() {
    std::vector<Stop> stops;
    const auto add = [&](const std::string& kind, const engine::SceneObject* ring,
                         std::function<std::function<bool()>()> watch) {
      if (ring != nullptr && ring->ActiveInHierarchy()) {
        const engine::SceneObject* tile = TileOf(*ring);
        stops.push_back(
            {kind + " at " + (tile != nullptr ? tile->Name() : "?"), ring, tile, watch});
      }
    };
    Common::Player& player = parts.session->Players().ConcretePlayer();
    using Common::ResourceType;
    for (auto* zone : All<Environment::OpenHexDropZone>()) {
      add("payment zone", zone->contactImage.Get(), [&player, zone] {
        player.AddResource(ResourceType::Coin, 2);  // less than any price: nothing opens
        const int price = zone->ConcreteHex()->ZonePrice();
        return [zone, price] { return zone->ConcreteHex()->ZonePrice() < price; };
      });
    }
    for (auto* factory : All<Factory::FactoryController>()) {
      add("factory spot", factory->contactImage.Get(), [&player, factory] {
        const int had = player.HaveResources(factory->FactoryType);
        return [&player, factory, had] {
          return player.HaveResources(factory->FactoryType) > had && Open(*factory->statusBar);
        };
      });
    }
    for (auto* market : All<Market::MarketController>()) {
      add("market spot", market->contactImage.Get(), [&player] {
        player.AddResource(ResourceType::Wood, 40);
        const int had = player.HaveResources(ResourceType::Wood);
        return [&player, had] { return player.HaveResources(ResourceType::Wood) < had; };
      });
    }
    for (auto* castle : All<Castle::CastleController>()) {
      add("castle zone", castle->contactImage ? &castle->contactImage->Owner() : nullptr,
          [castle] { return [castle] { return Open(*castle->statusBar); }; });
    }
    for (auto* tower : All<Tower::TurretController>()) {
      add("tower zone", tower->contactImage ? &tower->contactImage->Owner() : nullptr,
          [tower] { return [tower] { return Open(*tower->statusBar); }; });
    }
    return stops;
  }
  static bool Open(const Castle::UpgradeBar& bar) {
    return bar.interactionPanel->LocalScale().x > 0.5f;
  }
  PlayerCode::PlayerController& Hero() {
    return *parts.session->Dependencies().GetPlayerController();
  }
  // The hero's length on the ground (horse and rider): the farthest point of his shapes from his
  // centre, measured round the up axis (he turns), twice. Each shape is taken as it lies, turned
  // and hung on its pivots: a round shape by the rims of its unit cylinder, any other by its box.
  float HeroSpan() {
    const glm::vec3 centre = Hero().Owner().Position();
    float reach = 0;
    const engine::SceneObject* body = Hero().Owner().FindInDescendants("Body");
    EXPECT_NE(body, nullptr);
    Visit(*body, [&](const engine::SceneObject& object) {
      const auto* look = object.GetComponent<engine::Visual>();
      if (look == nullptr || !look->visible) {
        return;
      }
      for (const glm::vec3& unit : Outline(look->shape)) {
        const glm::vec3 d = object.TransformPoint(look->offset + look->size * unit) - centre;
        reach = std::max(reach, std::hypot(d.x, d.z));
      }
    });
    return 2 * reach;
  }
  // Points bounding a shape of unit size.
  static std::vector<glm::vec3> Outline(engine::Visual::Shape shape) {
    using Shape = engine::Visual::Shape;
    std::vector<glm::vec3> points;
    const bool round = shape == Shape::Cylinder || shape == Shape::Cone || shape == Shape::Sphere ||
                       shape == Shape::Capsule || shape == Shape::Torus || shape == Shape::HexPrism;
    for (const float y : {-0.5f, 0.5f}) {
      if (round) {
        for (int i = 0; i < 48; ++i) {
          const float a = glm::radians(7.5f * static_cast<float>(i));
          points.emplace_back(0.5f * std::cos(a), y, 0.5f * std::sin(a));
        }
        continue;
      }
      for (const float x : {-0.5f, 0.5f}) {
        for (const float z : {-0.5f, 0.5f}) {
          points.emplace_back(x, y, z);
        }
      }
    }
    return points;
  }
  template <typename Fn>
  static void Visit(const engine::SceneObject& object, Fn&& fn) {
    if (!object.ActiveSelf()) {
      return;
    }
    fn(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
      Visit(object.Child(i), fn);
    }
  }
  static float Across(const engine::SceneObject& ring) {
    const auto* look = ring.GetComponent<engine::Visual>();
    return look == nullptr
               ? 0
               : std::min(look->size.x * ring.LossyScale().x, look->size.z * ring.LossyScale().z);
  }
  engine::UiView View(glm::vec2 screen) { return testsupport::CameraView(scene, screen); }

  glm::vec3 home{0};  // where no stop serves the hero
};

TEST_F(StopRings, EveryStopIsARingWiderThanTheHeroLyingOnTheGround) {
  const std::vector<Stop> stops = Stops();
  ASSERT_GE(stops.size(), 30u);
  const float hero = HeroSpan();
  ASSERT_GT(hero, 1.5f);  // horse and rider, sword forward, are about 2.8 across
  const float ground = Hero().Owner().Position().y;
  for (const Stop& stop : stops) {
    EXPECT_GT(Across(*stop.ring), hero) << stop.name << " round a hero " << hero << " across";
    const auto* look = stop.ring->GetComponent<engine::Visual>();
    ASSERT_NE(look, nullptr) << stop.name;
    const float top = stop.ring->Position().y + 0.5f * look->size.y * stop.ring->LossyScale().y;
    EXPECT_GT(top, ground) << stop.name;
    EXPECT_LT(stop.ring->Position().y, ground + 0.2f) << stop.name;
  }
}

// The hero standing at a stop sees it and its building's tile on the screen, at the window sizes
// a player uses.
TEST_F(StopRings, AHeroAtAStopSeesItAndItsBuildingTogether) {
  const std::vector<Stop> stops = Stops();
  for (const Stop& stop : stops) {
    Hero().Owner().SetPosition(
        {stop.ring->Position().x, Hero().Owner().Position().y, stop.ring->Position().z});
    Step(45);  // the camera catches up
    ASSERT_GT(scene.GetTime().TimeScale(), 0) << "an ad holds the game";
    EXPECT_LT(glm::distance(Hero().Owner().Position(), stop.ring->Position()), 1.0f)
        << stop.name << ": the hero stands at " << Hero().Owner().Position().x << ", "
        << Hero().Owner().Position().z;
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1920, 1080)}) {
      const engine::UiView view = View(screen);
      for (const engine::SceneObject* point : {stop.ring, stop.building}) {
        const glm::vec3 at = engine::UiLayout::WorldToScreen(view, point->Position());
        EXPECT_TRUE(at.x > 0 && at.x < screen.x && at.y > 0 && at.y < screen.y)
            << stop.name << " (" << point->Name() << ") at " << at.x << ", " << at.y << " of "
            << screen.x << "x" << screen.y;
      }
    }
  }
}

// A stop serves the hero wherever he stands on its ring: just inside its edge, on every side he
// can ride to, its trigger reports him (the zone takes coins, the goods move, the panel opens).
TEST_F(StopRings, EveryStopServesAHeroJustInsideItsRing) {
  const std::vector<Stop> stops = Stops();
  ASSERT_GE(stops.size(), 30u);
  for (const Stop& stop : stops) {
    const glm::vec3 centre = stop.ring->Position();
    const float edge = 0.5f * Across(*stop.ring) - 0.05f;
    int heldSides = 0;
    for (int side = 0; side < 6; ++side) {
      const float angle = glm::radians(60.0f * static_cast<float>(side) + 30.0f);
      const glm::vec3 at = centre + edge * glm::vec3(std::cos(angle), 0, std::sin(angle));
      Hero().Owner().SetPosition(home);
      Step(10);  // out of every trigger; panels close
      const std::function<bool()> served = stop.watch();
      Hero().Owner().SetPosition({at.x, home.y, at.z});
      Step(15);
      ASSERT_GT(scene.GetTime().TimeScale(), 0) << "an ad holds the game";
      const glm::vec3 stands = Hero().Owner().Position();
      if (std::hypot(stands.x - centre.x, stands.z - centre.z) > edge + 0.01f) {
        continue;  // the sea or a building's wall: no one stands there
      }
      ++heldSides;
      EXPECT_TRUE(served()) << stop.name << ", the hero " << edge << " from its centre at "
                            << 60 * side + 30 << " degrees";
    }
    EXPECT_GT(heldSides, 0) << stop.name << ": the hero can stand nowhere on its ring";
  }
}

// Every stop is an outline the ground shows through, and it wears its own see-through colour
// again once the hero has been served there and ridden away.
TEST_F(StopRings, EveryStopIsASeeThroughOutlineThatKeepsItsColourAfterAVisit) {
  const std::vector<Stop> stops = Stops();
  ASSERT_GE(stops.size(), 30u);
  for (const Stop& stop : stops) {
    const auto* look = stop.ring->GetComponent<engine::Visual>();
    ASSERT_NE(look, nullptr) << stop.name;
    EXPECT_EQ(look->shape, engine::Visual::Shape::Torus) << stop.name;
    if (scene.Service<engine::TweenManager>().IsTweening(*look)) {
      continue;  // a tutorial step still points at it: its colour runs through the step's gradient
    }
    const engine::Color own = look->color;
    EXPECT_LT(own.a, 1.0f) << stop.name;
    EXPECT_GT(own.a, 0.3f) << stop.name << " is too faint to notice";

    Hero().Owner().SetPosition(home);
    Step(10);
    const std::function<bool()> served = stop.watch();
    const glm::vec3 centre = stop.ring->Position();
    Hero().Owner().SetPosition({centre.x, home.y, centre.z});
    Step(15);
    ASSERT_GT(scene.GetTime().TimeScale(), 0) << "an ad holds the game";
    EXPECT_TRUE(served()) << stop.name;
    EXPECT_NE(look->color, own) << stop.name << " shows no change while the hero is in it";
    Hero().Owner().SetPosition(home);
    Step(30);
    EXPECT_EQ(look->color, own) << stop.name << " after the visit";
  }
}

}  // namespace
