// The shipped models as a player meets them: every building of the shipped island has its own
// model and shows each level it can reach, every attachment point the game reads sits on its
// model, and every swing names a state its animation has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "game/core/HexType.h"
#include "game/core/ShapeLook.h"
#include "game/session/GameContent.h"
#include "tests/support/ShippedContent.h"

namespace {

using Common::InvasionLayout;
using Environment::HexType;
using Look = ResourcesCode::ResourcePieceLook;

const Common::GameContent& Content() {
  return testsupport::ShippedContent();
}

// Indices of the parts shown at `level`.
std::vector<size_t> ShownAt(const std::vector<Look>& parts, int level) {
  std::vector<size_t> shown;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].rig.ShowsAt(level)) {
      shown.push_back(i);
    }
  }
  return shown;
}

// Each level from 1 to 5 shows a set of parts the level before did not: a level is seen on the
// model, not only in its colour.
void ExpectEveryLevelSeen(const std::vector<Look>& parts, const std::string& what) {
  for (int level = 1; level < 5; ++level) {
    const std::vector<size_t> before = ShownAt(parts, level);
    const std::vector<size_t> after = ShownAt(parts, level + 1);
    EXPECT_NE(before, after) << what << ": level " << level + 1 << " looks like level " << level;
    EXPECT_FALSE(after.empty()) << what;
  }
}

TEST(ShippedModelsTest, EveryBuildingOfTheIslandHasItsModel) {
  const Common::GameContent& content = Content();
  const Factory::ProductionLayout::Factory& factory = content.production.factory;
  std::set<int> kinds;
  for (const Environment::IslandTile& tile : content.island.tiles) {
    const HexType type = tile.start.GetHexType();
    kinds.insert(static_cast<int>(type));
    switch (type) {
      case HexType::Castle:
        EXPECT_GT(content.assets.invasion.castle.body.size(), 1u);
        break;
      case HexType::Tower:
        EXPECT_GT(content.assets.invasion.tower.body.size(), 1u);
        break;
      case HexType::Fabric: {
        // Its own body, not the common one: each kind of works has its silhouette.
        const Factory::ProductionLayout::FactoryBody& own = factory.BodyFor(tile.resource);
        EXPECT_NE(&own, static_cast<const Factory::ProductionLayout::FactoryBody*>(&factory))
            << "factory of resource " << static_cast<int>(tile.resource);
        EXPECT_GT(own.body.size(), 4u);
        break;
      }
      case HexType::Market:
        EXPECT_GT(content.production.market.body.size(), 4u);
        break;
      case HexType::Portal: {
        const Environment::IslandLooks::Building* portal = content.looks.BuildingFor(type);
        ASSERT_NE(portal, nullptr);
        EXPECT_TRUE(std::any_of(portal->parts.begin(), portal->parts.end(),
                                [](const Common::ShapeLook& part) {
                                  return part.shape == engine::Visual::Shape::Arch;
                                }));
        EXPECT_TRUE(std::any_of(portal->parts.begin(), portal->parts.end(),
                                [](const Common::ShapeLook& part) { return part.glow > 0; }));
        break;
      }
      default:
        break;
    }
  }
  // The island has every kind of building the test speaks of.
  for (HexType type :
       {HexType::Castle, HexType::Tower, HexType::Fabric, HexType::Market, HexType::Portal}) {
    EXPECT_TRUE(kinds.count(static_cast<int>(type))) << static_cast<int>(type);
  }
}

TEST(ShippedModelsTest, EveryLevelOfCastleTowersAndFactoriesIsSeenOnTheModel) {
  const Common::GameContent& content = Content();
  ExpectEveryLevelSeen(content.assets.invasion.castle.body, "castle");
  ExpectEveryLevelSeen(content.assets.invasion.tower.body, "tower");
  for (const Environment::IslandTile& tile : content.island.tiles) {
    if (tile.start.GetHexType() == HexType::Fabric) {
      ExpectEveryLevelSeen(
          content.production.factory.BodyFor(tile.resource).body,
          "factory of resource " + std::to_string(static_cast<int>(tile.resource)));
    }
  }
}

// The box a piece fills, widened by `margin` (turns are ignored: the longest side bounds it).
bool Near(const Look& piece, const glm::vec3& point, float margin) {
  const float reach = std::max({piece.size.x, piece.size.y, piece.size.z}) * 0.5f + margin;
  return std::abs(point.x - piece.position.x) <= reach &&
         std::abs(point.y - piece.position.y) <= reach &&
         std::abs(point.z - piece.position.z) <= reach;
}

TEST(ShippedModelsTest, MuzzlesSitAtTheirBarrelsAndCannonMountsOnTheCastle) {
  const InvasionLayout& invasion = Content().assets.invasion;
  for (const auto* gun : {&invasion.tower.gun, &invasion.cannon}) {
    ASSERT_FALSE(gun->muzzles.empty());
    ASSERT_FALSE(gun->barrel.empty());
    for (const glm::vec3& muzzle : gun->muzzles) {
      EXPECT_TRUE(std::any_of(gun->barrel.begin(), gun->barrel.end(),
                              [&](const Look& piece) { return Near(piece, muzzle, 0.1f); }))
          << "a muzzle at " << muzzle.x << ", " << muzzle.y << ", " << muzzle.z << " has no barrel";
    }
  }
  // Six mounts, one more each level; each stands on a part of the castle's body.
  const std::vector<Look>& body = invasion.castle.body;
  ASSERT_GE(invasion.castle.cannons.size(), 5u);
  for (const glm::vec3& mount : invasion.castle.cannons) {
    EXPECT_TRUE(std::any_of(body.begin(), body.end(),
                            [&](const Look& part) {
                              const float top = part.position.y + part.size.y * 0.5f;
                              return Near(part, mount, 0.2f) && std::abs(top - mount.y) < 0.45f;
                            }))
        << "a cannon mount at " << mount.x << ", " << mount.y << ", " << mount.z
        << " stands on nothing";
  }
}

// The loot box and a tile's guard stand where the model file puts them: on their tile, clear of
// its edge and of each other (a guard standing in the box would hide it).
TEST(ShippedModelsTest, TheLootBoxAndTheGuardStandOnTheirTileApart) {
  const InvasionLayout& invasion = Content().assets.invasion;
  const float tile = Content().island.outerRadius * std::sqrt(3.0f) / 2;  // to a side
  const auto across = [](const glm::vec3& at) { return std::hypot(at.x, at.z); };
  float box = 0;  // the box's reach from where it stands
  for (const Look& part : invasion.loot.parts) {
    box = std::max(box, across(part.position) + 0.5f * std::max(part.size.x, part.size.z));
  }
  float guard = 0;  // the widest enemy that may stand guard
  for (const InvasionLayout::EnemyLook& enemy : invasion.enemies) {
    guard = std::max(guard, enemy.radius);
  }
  ASSERT_GT(box, 0);
  EXPECT_LT(across(invasion.loot.at) + box, tile);
  EXPECT_LT(across(invasion.guardAt) + guard, tile);
  EXPECT_GT(glm::distance(invasion.loot.at, invasion.guardAt), box + guard);
}

TEST(ShippedModelsTest, TheWorkmansHandAndLoadSitOnHisBody) {
  const Factory::ProductionLayout::Workman& workman = Content().production.workman;
  const auto reaches = [&](const glm::vec3& point, float margin) {
    return std::any_of(workman.body.begin(), workman.body.end(),
                       [&](const Look& part) { return Near(part, point, margin); });
  };
  EXPECT_TRUE(reaches(workman.hand, 0.1f));
  EXPECT_TRUE(reaches(workman.carryPoint, 0.35f));
  EXPECT_FALSE(workman.tools.empty());
}

// A swing whose state its animation does not have would never move: a typo stays silent.
void ExpectKnownStates(const std::vector<Common::PartRig>& rigs, const std::string& file) {
  const auto found = Content().animators.find(file);
  ASSERT_NE(found, Content().animators.end()) << file;
  const engine::AnimatorController& controller = *found->second;
  for (const Common::PartRig& rig : rigs) {
    for (const engine::PartSwing::Motion& motion : rig.swing) {
      EXPECT_GE(controller.FindState(engine::AnimatorController::Hash(motion.state)), 0)
          << file << " has no state " << motion.state;
    }
  }
}

template <typename Part>
std::vector<Common::PartRig> Rigs(const std::vector<Part>& parts) {
  std::vector<Common::PartRig> rigs;
  for (const Part& part : parts) {
    rigs.push_back(part.rig);
  }
  return rigs;
}

TEST(ShippedModelsTest, EverySwingNamesAStateOfItsAnimation) {
  const Common::GameContent& content = Content();
  ExpectKnownStates(Rigs(content.hero.horse), "anim/horse.json");
  ExpectKnownStates(Rigs(content.hero.rider), "anim/hero_rider.json");
  for (const InvasionLayout::EnemyLook& enemy : content.assets.invasion.enemies) {
    ExpectKnownStates(Rigs(enemy.parts), "anim/enemy.json");
  }
  ExpectKnownStates(Rigs(content.production.workman.body), "anim/workman.json");
  ExpectKnownStates(Rigs(content.assets.invasion.loot.parts), "anim/loot_box.json");
  // The hero's legs move when he rides and his sword arm when he strikes.
  const auto swings = [](const std::vector<Common::ShapeLook>& parts, const std::string& state) {
    return std::count_if(parts.begin(), parts.end(), [&](const Common::ShapeLook& part) {
      return std::any_of(part.rig.swing.begin(), part.rig.swing.end(),
                         [&](const engine::PartSwing::Motion& m) { return m.state == state; });
    });
  };
  EXPECT_GE(swings(content.hero.horse, "Run"), 4);
  EXPECT_GE(swings(content.hero.rider, "Attack"), 1);
}

// Each enemy reads apart from the others: its own height and its own main colour.
TEST(ShippedModelsTest, TheEnemiesHaveTheirOwnSilhouettesAndColours) {
  struct Shape {
    float top = 0;
    engine::Color main;
  };
  std::vector<Shape> shapes;
  for (const InvasionLayout::EnemyLook& enemy : Content().assets.invasion.enemies) {
    ASSERT_FALSE(enemy.parts.empty()) << enemy.name;
    Shape shape;
    shape.main = enemy.parts.front().color;
    for (const Look& part : enemy.parts) {
      shape.top = std::max(shape.top, part.position.y + part.size.y * 0.5f);
    }
    EXPECT_GT(enemy.rim, 0) << enemy.name << " has no rim to read against the ground";
    shapes.push_back(shape);
  }
  ASSERT_EQ(shapes.size(), 3u);
  for (size_t a = 0; a < shapes.size(); ++a) {
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      EXPECT_GT(std::abs(shapes[a].top - shapes[b].top), 0.2f);
      EXPECT_FALSE(shapes[a].main == shapes[b].main);
    }
  }
}

}  // namespace
