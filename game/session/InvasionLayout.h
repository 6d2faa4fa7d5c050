#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/nav/NavAgent.h"
#include "game/core/Tunable.h"
#include "game/defence/CastleTuning.h"
#include "game/defence/GunTuning.h"
#include "game/defence/ShellTuning.h"
#include "game/defence/TowerTuning.h"
#include "game/resources/ResourcePieceLook.h"
#include "game/resources/RewardCoinTuning.h"
#include "game/resources/RewardTuning.h"
#include "game/ui/WorldBarLayout.h"

namespace Common {
class AssetReader;
}
namespace Enemy {
class EnemyStorage;
}

namespace Common {

// How the invasion's side of the island looks and is tuned, read from scene/invasion.json: the
// castle (hit points, body, attack points, upgrade zone, cannon mounts), the enemies' bodies by
// template name, the reward coins and loot boxes, the towers, cannons and shells, and the
// world-space bars' colours.
//
// File form (every look is a ResourcePieceLook):
//   {"Castle": {"baseHP": 150, "additionalHP": 20, "shakeTime": 0.2, "gradientIntensity": 1,
//               "borderColor": "#RRGGBB", "TutorialColors": [from, to], "Body": [look, ...],
//               "TintedPart": 1, "AttackPoints": {"Count": 10, "Radius": 1.9},
//               "UpgradeZone": {"Position": [x, z], "Radius": 1}, "BarHeight": 4.4,
//               "Cannons": [{"Position": [x, z], "Height": 2.6}, ...]},
//    "Enemies": [{"Name": "Lizard", "Radius": 0.4, "Avoidance": "Low", "BarHeight": 1.8,
//                 "Parts": [look, ...]}, ...],
//    "RewardCoin": {"startCountPool": 20, "durationCoinUp": 0.3, "rotationDellay": 1,
//                   "jumpPower": 5, "timeToHide": 2, "Radius": 0.5, "Parts": [look, ...]},
//    "LootBox": {"At": {"Position": [x, z]}, "Radius": 1, "Parts": [look, ...]},
//    "Guard": {"At": {"Position": [x, z]}},
//    "Tower": {<gun>, "Body": [look, ...], "TintedPart": 0, "shakeTime": 0.2, "MaxShots": 10,
//              "borderColor": c, "UpgradeZone": {...}, "BarHeight": 4.2},
//    "Cannon": <gun>, "Shell": {"explosionProjRadius": 1.2, "normalProjRadius": 0.25,
//              "explosionTime": 0.05, "trailTime": 1, "Body": [look], "Trail": [look]},
//    where <gun> is "projVelocity", "shotDistance", "arcPeak", "cooldownTime", "basePower",
//    "startProjectilesCount", "PlatformHeight", "Platform": [look], "Barrel": [look],
//    "Muzzles": [{"Position": [x, z], "Height": y}, ...],
//    "EnemyPool": 24, "CrowdCapacity": 512,
//    "Bars": {"Background": c, "HitPoints": c, "Panel": c, "Button": c, "Text": c,
//             "Building": <bar layout>, "Enemy": <bar layout>}}
//    where <bar layout> is a WorldBarLayout's fields.
// Checked: every entry of the enemy catalogue has a body here (its template could not be made
// otherwise), names are unique, counts and sizes are in range.
class InvasionLayout {
 public:
  static constexpr const char* kFile = "scene/invasion.json";

  using Look = ResourcesCode::ResourcePieceLook;

  // The castle, towers, guns and shells carry the tuning their components copy whole (the
  // *Tuning bases) besides their looks.
  struct CastleLook : Castle::CastleTuning {
    // Without a file: one plain block, as the tests' islands have it.
    std::vector<Look> body{Look::Plain(engine::Visual::Shape::Box, {2.2f, 2.4f, 2.2f}, {0, 1.2f, 0},
                                       {0.78f, 0.74f, 0.66f, 1})};
    int tintedPart = 0;  // the body part wearing the grade colour
    int attackPointCount = 10;
    float attackPointRadius = 1.9f;
    glm::vec3 zonePosition{-1.7f, 0, -1.5f};
    float zoneRadius = 0.9f;  // the zone's trigger; its ring shows how far that reaches the hero
    engine::Color zoneColor{1, 1, 1, 0.7f};  // the ring's own colour; see-through where alpha < 1
    float barHeight = 4.4f;
    std::vector<glm::vec3> cannons;  // mounts in unlock order
  };

  struct EnemyLook {
    std::string name;  // the template name the enemy catalogue uses
    float radius = 0.4f;
    // Velocity sampling of its navigation agent: "None", "Low", "Medium" or "High".
    engine::NavAgent::Avoidance avoidance = engine::NavAgent::Avoidance::None;
    float barHeight = 1.8f;
    float rim = 0;  // the light rim that outlines it against the ground
    std::vector<Look> parts;
  };

  struct CoinLook : ResourcesCode::RewardCoinTuning {
    ResourcesCode::RewardTuning rewards;
    float radius = 0.5f;
    std::vector<Look> parts;
  };

  struct LootLook {
    glm::vec3 at{0.6f, 0, 0.4f};  // where it stands on its tile
    float radius = 1;
    std::vector<Look> parts;
  };

  // A gun's tuning and parts: the platform turns about the up axis at `platformHeight`, the
  // barrel on it pitches, and shells leave from the muzzles (in the barrel's space).
  struct GunLook : Tower::GunTuning {
    float platformHeight = 3;
    std::vector<Look> platform;
    std::vector<Look> barrel;
    std::vector<glm::vec3> muzzles{{0, 0, 0.6f}};
  };

  struct TowerLook : Tower::TowerTuning {
    GunLook gun;
    // Without a file: one plain column.
    std::vector<Look> body{Look::Plain(engine::Visual::Shape::Cylinder, {1.0f, 2.6f, 1.0f},
                                       {0, 1.3f, 0}, {0.72f, 0.68f, 0.62f, 1})};
    int tintedPart = 0;
    glm::vec3 zonePosition{1.4f, 0, -1.0f};
    float zoneRadius = 0.8f;  // as the castle's
    engine::Color zoneColor{1, 1, 1, 0.7f};
    float barHeight = 4.2f;
  };

  struct ShellLook : Tower::ShellTuning {
    std::vector<Look> body;
    std::vector<Look> trail;
  };

  // The world-space bars' colours and sizes: `building` for the castle's and the towers' bars,
  // `enemy` for the enemies' hit-point bars (its size is the meter's).
  struct BarLooks {
    engine::Color background{0.08f, 0.08f, 0.1f, 0.8f};
    engine::Color hitPoints{0.85f, 0.15f, 0.12f, 1};
    engine::Color panel{0.12f, 0.18f, 0.26f, 0.9f};
    engine::Color button{0.25f, 0.62f, 0.3f, 1};
    engine::Color text = engine::Color::White();
    // An upgrade button short of coins, and its price.
    engine::Color lockedButton{0.38f, 0.4f, 0.44f, 1};
    engine::Color lockedText{1, 0.55f, 0.5f, 1};
    UserInterface::WorldBarLayout building = BuildingBar();
    UserInterface::WorldBarLayout enemy = EnemyBar();

    static UserInterface::WorldBarLayout BuildingBar();
    static UserInterface::WorldBarLayout EnemyBar();
  };

  CastleLook castle;
  std::vector<EnemyLook> enemies;
  // Enemies of each template the world makes ahead, inactive, for its spawns to reuse.
  int enemyPool;
  // Agents (enemies, guards and workmen) the navigation crowd holds at once; one more waits.
  int crowdCapacity;
  CoinLook coin;
  LootLook loot;
  glm::vec3 guardAt{-0.5f, 0, -0.3f};  // where a tile's guard stands on it
  TowerLook tower;
  GunLook cannon;
  ShellLook shell;
  BarLooks bars;

  InvasionLayout();
  // The world's enemy pool and the navigation crowd (an engine setting that keeps its own
  // default), declared once.
  static std::span<const Common::Tunable<InvasionLayout>> Table();

  const EnemyLook* Enemy(std::string_view name) const;

  // Reads the file, checked against the enemy catalogue; problems go to the reader's collector.
  static InvasionLayout Read(AssetReader& file, const Enemy::EnemyStorage& catalogue);

 private:
  void ReadCastle(AssetReader& file);
  void ReadEnemies(AssetReader& file, const Enemy::EnemyStorage& catalogue);
  void ReadRewards(AssetReader& file);
  void ReadBars(AssetReader& file);
  void ReadGuns(AssetReader& file);
};

}  // namespace Common
