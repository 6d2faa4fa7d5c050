#pragma once

#include "game/defence/TurretGun.h"

namespace Castle {
class CastleController;
}

namespace Tower {

// A cannon on the castle: shown once the castle's level unlocks it, it searches during
// invasions while shown and stops at every day, tutorial and fall. Its shells hit for
// basePower + the castle's level; its cooldown varies by up to a tenth of a second.
class CastleTurretController : public TurretGun {
 public:
  static constexpr float kCooldownJitter = 0.1f;

  void Init(Castle::CastleController& castle);
  Castle::CastleController* GetCastle() const { return castle_.Get(); }
  void ShowTurret(bool show);
  void PeriodReaction();
  void InvasionReaction();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  int Level() const override;
  float CooldownJitter() override;

 private:
  engine::Ref<Castle::CastleController> castle_;
};

}  // namespace Tower
