#pragma once

#include <span>

#include "engine/core/Color.h"
#include "game/core/Tunable.h"

namespace PlayerCode {

// The hero's tuning: the "Controller" object of scene/hero.json, declared once in Table(); the
// hero's controller derives from it and is tuned by copying it whole.
struct PlayerTuning {
  float speedFactor;
  float rotationFactor;
  int playerHP;
  float enemyDetectDistance;
  int playerAttackPower;
  float attackDuration;
  float attackDistance;
  float attackAngle;
  float targeterRotationSpeed;
  engine::Color progressColor;
  engine::Color invasionColor;
  // The most of one material the hero carries; a factory hands over no more than fits.
  int carryCapacity;

  PlayerTuning();
  static std::span<const Common::Tunable<PlayerTuning>> Table();
};

}  // namespace PlayerCode
