/*
 * Ties the hero's tuning fields to their names, defaults, ranges, units and help texts in one
 * table, and fills a new object from it. The constructor hands Table() and itself to SetDefaults,
 * so defaults are written nowhere else. A number field added to the struct without a row here
 * would get no default.
 */
#include "game/player/PlayerTuning.h"

#include <limits>

namespace PlayerCode {

PlayerTuning::PlayerTuning() {
  Common::Tunable<PlayerTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<PlayerTuning>> PlayerTuning::Table() {
  using T = Common::Tunable<PlayerTuning>;
  // Static, because the returned span only points at the rows and they must outlive the call. The
  // carry limit defaults to the largest int, in effect no limit, and the attack duration starts at
  // 0.01 so that it stays above zero. The colour rows name T outright because Required() is called
  // on them.
  static const T table[] = {
      {"SpeedFactor",
       &PlayerTuning::speedFactor,
       1,
       {0, 1000.0f},
       "units/s",
       "riding speed (shipped: 6)"},
      {"RotationFactor",
       &PlayerTuning::rotationFactor,
       1,
       {0, 1000.0f},
       "radians/s",
       "body turn rate (shipped: 12)"},
      {"PlayerHP", &PlayerTuning::playerHP, 100, {1, 1000000}, "", "full hit points"},
      {"CarryCapacity",
       &PlayerTuning::carryCapacity,
       std::numeric_limits<int>::max(),
       {1, std::numeric_limits<int>::max()},
       "",
       "the most of one material the hero carries (a factory hands over only what fits)"},
      {"EnemyDetectDistance",
       &PlayerTuning::enemyDetectDistance,
       7,
       {0, 1000.0f},
       "units",
       "outside an invasion, an enemy nearer than this takes over the guide arrow"},
      {"PlayerAttackPower",
       &PlayerTuning::playerAttackPower,
       5,
       {0, 1000000},
       "",
       "damage of one hit"},
      {"AttackDuration",
       &PlayerTuning::attackDuration,
       1,
       {0.01f, 3600.0f},
       "seconds",
       "from one attack's start to the next possible one"},
      {"AttackDistance",
       &PlayerTuning::attackDistance,
       3,
       {0, 1000.0f},
       "units",
       "farthest enemy the hero attacks"},
      {"AttackAngle",
       &PlayerTuning::attackAngle,
       60,
       {0, 180.0f},
       "degrees",
       "widest angle off the body's facing he attacks at"},
      {"TargeterRotationSpeed",
       &PlayerTuning::targeterRotationSpeed,
       3,
       {0, 1000.0f},
       "",
       "guide arrow turn rate (radians per second) and slide rate factor"},
      T{"ProgressColor", &PlayerTuning::progressColor, engine::Color::White(),
        "the arrow for tasks"}
          .Required(),
      T{"InvasionColor", &PlayerTuning::invasionColor, engine::Color::White(),
        "the arrow for enemies"}
          .Required(),
  };
  return table;
}

}  // namespace PlayerCode
