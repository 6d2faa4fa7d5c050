/*
 * Fills an InvasionLayout from the invasion's JSON, one section after another. Read starts from a
 * layout that already holds its defaults, from the member initialisers and the constructor, and
 * the section readers write over them; the two numbers at the top level come last, through Table.
 * A problem is handed to the reader and the reading goes on, so one pass can report several. The
 * file-local helpers read the shapes that recur in many sections: lists of looks, places and guns.
 * The enemies' bodies are compared with the catalogue once their whole list is in.
 */
#include "game/session/InvasionLayout.h"

#include "game/core/AssetReader.h"
#include "game/core/Tunable.h"
#include "game/enemy/EnemyStorage.h"

namespace Common {

namespace {

// Bounds heights, both ways for a place, and the radii of zones and attack points.
constexpr float kFar = 100.0f;
// Caps the number of attack points and, as a first coarse check, the index in "TintedPart".
constexpr int kMaxPoints = 64;
constexpr int kMaxPool = 1000;

constexpr Common::EnumName<engine::NavAgent::Avoidance> kAvoidanceNames[] = {
    {"None", engine::NavAgent::Avoidance::None},
    {"Low", engine::NavAgent::Avoidance::Low},
    {"Medium", engine::NavAgent::Avoidance::Medium},
    {"High", engine::NavAgent::Avoidance::High},
};

// A list of looks under `key`; a problem in one is reported and the rest are read.
void ReadLooks(AssetReader& entry, std::string_view key, std::vector<InvasionLayout::Look>& out) {
  // Cleared before the key is looked up, so the file's list replaces a built-in default such as
  // the castle's plain box, and a missing list leaves none of it.
  out.clear();
  entry.List(key, Need::Required, "", [&](AssetReader& part, std::size_t) {
    InvasionLayout::Look look;
    if (InvasionLayout::Look::Read(part, look)) {
      out.push_back(look);
    }
  });
}

// [x, z] on the ground and an optional height.
bool ReadPlace(AssetReader& entry, glm::vec3& out) {
  // Starts from what `out` holds, so a place without "Height" keeps the caller's default height.
  // The pair's second number is z, not y: [1.4, -1] with height 0 becomes (1.4, 0, -1).
  glm::vec2 ground{out.x, out.z};
  float height = out.y;
  // A bad "Position" stops the reading here, before "Height". The lists drop such a place, while
  // the zones and the "At" spots ignore the result.
  const bool ok = entry.Vector2("Position", ground, Need::Required) &&
                  entry.Float("Height", height, Need::Optional, -kFar, kFar);
  out = {ground.x, height, ground.y};
  return ok;
}

// The places of a list of `{"Position": [x, z], "Height": y}`.
void ReadPlaces(AssetReader& entry, std::string_view key, std::vector<glm::vec3>& out, Need need) {
  out.clear();
  entry.List(key, need, "", [&](AssetReader& item, std::size_t) {
    // A fresh origin for each entry, so a height left out is 0 and not that of the entry before.
    glm::vec3 place{0, 0, 0};
    if (ReadPlace(item, place)) {
      out.push_back(place);
    }
  });
}

void ReadGun(AssetReader& g, InvasionLayout::GunLook& gun) {
  // GunLook derives from the tuning, so the table writes straight into the look. The tuning's keys
  // stand beside the looks' keys in one JSON object, with no level of their own.
  Tunable<Tower::GunTuning>::ReadAll(Tower::GunTuning::Table(), g, gun);
  g.Float("PlatformHeight", gun.platformHeight, Need::Optional, 0.0f, kFar);
  ReadLooks(g, "Platform", gun.platform);
  ReadLooks(g, "Barrel", gun.barrel);
  ReadPlaces(g, "Muzzles", gun.muzzles, Need::Required);
}

}  // namespace

// Exact match, first hit, or null when no body has the name. The pointer leads into `enemies`, so
// it is good only until that vector changes.
const InvasionLayout::EnemyLook* InvasionLayout::Enemy(std::string_view name) const {
  for (const EnemyLook& look : enemies) {
    if (look.name == name) {
      return &look;
    }
  }
  return nullptr;
}

InvasionLayout::InvasionLayout() {
  // `enemyPool` and `crowdCapacity` have no initialisers of their own; without this a layout made
  // without a file would hold indeterminate numbers.
  Common::Tunable<InvasionLayout>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<InvasionLayout>> InvasionLayout::Table() {
  using T = Common::Tunable<InvasionLayout>;
  // Static because the returned span only points at the rows, which must outlive the call.
  static const T table[] = {
      {"EnemyPool",
       &InvasionLayout::enemyPool,
       24,
       {0, kMaxPool},
       "",
       "enemies of each template made ahead for the invasions to reuse"},
      {"CrowdCapacity",
       &InvasionLayout::crowdCapacity,
       512,
       {1, 4096},
       "",
       "agents the navigation crowd holds at once: enemies, guards and workmen; past it an agent "
       "waits for a place and the log says so once"},
  };
  return table;
}

InvasionLayout InvasionLayout::Read(AssetReader& file, const Enemy::EnemyStorage& catalogue) {
  InvasionLayout layout;
  layout.ReadCastle(file);
  layout.ReadEnemies(file, catalogue);
  layout.ReadRewards(file);
  layout.ReadBars(file);
  layout.ReadGuns(file);
  Common::Tunable<InvasionLayout>::ReadAll(Table(), file, layout);
  return layout;
}

void InvasionLayout::ReadCastle(AssetReader& file) {
  file.Object("Castle", Need::Required, [&](AssetReader& c) {
    Tunable<Castle::CastleTuning>::ReadAll(Castle::CastleTuning::Table(), c, castle);
    ReadLooks(c, "Body", castle.body);
    // Needs "Body" read first, since the index is checked against its size: with two looks, 1
    // passes and 2 is reported. An empty body is left out here, as no index could fit it.
    if (c.Int("TintedPart", castle.tintedPart, Need::Required, 0, kMaxPoints) &&
        castle.tintedPart >= static_cast<int>(castle.body.size()) && !castle.body.empty()) {
      c.FieldProblem("TintedPart", "names no part of \"Body\"");
    }
    c.Object("AttackPoints", Need::Required, [&](AssetReader& points) {
      points.Int("Count", castle.attackPointCount, Need::Required, 1, kMaxPoints);
      points.Float("Radius", castle.attackPointRadius, Need::Required, 0.1f, kFar);
    });
    c.Object("UpgradeZone", Need::Required, [&](AssetReader& zone) {
      ReadPlace(zone, castle.zonePosition);
      zone.Float("Radius", castle.zoneRadius, Need::Required, 0.1f, kFar);
      zone.Colour("Color", castle.zoneColor, Need::Optional);
    });
    c.Float("BarHeight", castle.barHeight, Need::Optional, 0.0f, kFar);
    c.List("Cannons", Need::Optional, "", [&](AssetReader& mount, std::size_t) {
      glm::vec3 place{0, 0, 0};
      if (ReadPlace(mount, place)) {
        // The position in this vector is the unlock order, so a mount that fails to read moves the
        // later ones up by one.
        castle.cannons.push_back(place);
      }
    });
  });
}

void InvasionLayout::ReadEnemies(AssetReader& file, const Enemy::EnemyStorage& catalogue) {
  file.List("Enemies", Need::Required, "Name", [&](AssetReader& entry, std::size_t index) {
    EnemyLook look;
    entry.Text("Name", look.name, Need::Required, false);
    entry.Float("Radius", look.radius, Need::Optional, 0.05f, 5.0f);
    entry.Enum("Avoidance", look.avoidance, kAvoidanceNames, Need::Optional);
    entry.Float("BarHeight", look.barHeight, Need::Optional, 0.0f, kFar);
    entry.Float("Rim", look.rim, Need::Optional, 0.0f, 1.0f);
    ReadLooks(entry, "Parts", look.parts);
    // The first entry with a name wins. The return leaves just this entry's callback, and the list
    // goes on with the next one.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      if (enemies[i].name == look.name) {
        entry.Duplicate(look.name, i);
        return;
      }
    }
    (void)index;
    enemies.push_back(std::move(look));
  });
  // Runs after the list, when all bodies are known. The check goes one way: a body whose name the
  // catalogue lacks is not reported.
  for (const Enemy::EnemyUnit& unit : catalogue.Enemies()) {
    if (Enemy(unit.EnemyController) == nullptr) {
      file.Errors().Add(file.File(), "the enemy catalogue's template " +
                                         AssetReader::Quote(unit.EnemyController) +
                                         " has no body in \"Enemies\"");
    }
  }
}

void InvasionLayout::ReadRewards(AssetReader& file) {
  file.Object("RewardCoin", Need::Required, [&](AssetReader& c) {
    // Two tables read the same JSON object: the rewards' tuning goes into the `rewards` member,
    // the coin's own into the base of CoinLook.
    Tunable<ResourcesCode::RewardTuning>::ReadAll(ResourcesCode::RewardTuning::Table(), c,
                                                  coin.rewards);
    Tunable<ResourcesCode::RewardCoinTuning>::ReadAll(ResourcesCode::RewardCoinTuning::Table(), c,
                                                      coin);
    c.Float("Radius", coin.radius, Need::Optional, 0.05f, 5.0f);
    ReadLooks(c, "Parts", coin.parts);
  });
  file.Object("LootBox", Need::Required, [&](AssetReader& box) {
    box.Object("At", Need::Required, [&](AssetReader& at) { ReadPlace(at, loot.at); });
    box.Float("Radius", loot.radius, Need::Optional, 0.05f, 5.0f);
    ReadLooks(box, "Parts", loot.parts);
  });
  file.Object("Guard", Need::Required, [&](AssetReader& guard) {
    guard.Object("At", Need::Required, [&](AssetReader& at) { ReadPlace(at, guardAt); });
  });
}

void InvasionLayout::ReadBars(AssetReader& file) {
  file.Object("Bars", Need::Optional, [&](AssetReader& b) {
    b.Colour("Background", bars.background, Need::Optional);
    b.Colour("HitPoints", bars.hitPoints, Need::Optional);
    b.Colour("Panel", bars.panel, Need::Optional);
    b.Colour("Button", bars.button, Need::Optional);
    b.Colour("Text", bars.text, Need::Optional);
    b.Colour("LockedButton", bars.lockedButton, Need::Optional);
    b.Colour("LockedText", bars.lockedText, Need::Optional);
    b.Object("Building", Need::Optional, [&](AssetReader& layout) {
      UserInterface::WorldBarLayout::Read(layout, bars.building);
    });
    b.Object("Enemy", Need::Optional,
             [&](AssetReader& layout) { UserInterface::WorldBarLayout::Read(layout, bars.enemy); });
  });
}

// Sizes are in canvas units and `scale` turns them into world units: 300 by 210 at 0.017 is 5.1 by
// 3.57.
UserInterface::WorldBarLayout InvasionLayout::BarLooks::BuildingBar() {
  return {.scale = 0.017f,
          .size = {300, 210},
          .panel = {240, 96},
          .button = {220, 76},
          .meter = {260, 40},
          .icon = 50,
          .titleFont = 40,
          .numberFont = 42};
}

// At 0.01 the meter is 1.2 by 0.18 in the world. The fields not named here keep WorldBarLayout's
// own defaults.
UserInterface::WorldBarLayout InvasionLayout::BarLooks::EnemyBar() {
  return {.scale = 0.01f, .size = {120, 18}};
}

void InvasionLayout::ReadGuns(AssetReader& file) {
  file.Object("Tower", Need::Required, [&](AssetReader& t) {
    // The gun's keys lie directly in the tower's object, beside the tower's own, so both readers
    // are given the same `t`.
    ReadGun(t, tower.gun);
    ReadLooks(t, "Body", tower.body);
    // Same rule as the castle's: "Body" has to be read before the index can be checked.
    if (t.Int("TintedPart", tower.tintedPart, Need::Required, 0, kMaxPoints) &&
        tower.tintedPart >= static_cast<int>(tower.body.size()) && !tower.body.empty()) {
      t.FieldProblem("TintedPart", "names no part of \"Body\"");
    }
    Tunable<Tower::TowerTuning>::ReadAll(Tower::TowerTuning::Table(), t, tower);
    t.Object("UpgradeZone", Need::Required, [&](AssetReader& zone) {
      ReadPlace(zone, tower.zonePosition);
      zone.Float("Radius", tower.zoneRadius, Need::Required, 0.1f, kFar);
      zone.Colour("Color", tower.zoneColor, Need::Optional);
    });
    t.Float("BarHeight", tower.barHeight, Need::Optional, 0.0f, kFar);
  });
  file.Object("Cannon", Need::Required, [&](AssetReader& c) { ReadGun(c, cannon); });
  file.Object("Shell", Need::Required, [&](AssetReader& sh) {
    Tunable<Tower::ShellTuning>::ReadAll(Tower::ShellTuning::Table(), sh, shell);
    ReadLooks(sh, "Body", shell.body);
    ReadLooks(sh, "Trail", shell.trail);
  });
}

}  // namespace Common
