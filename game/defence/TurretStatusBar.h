#pragma once

#include <string>

#include "game/defence/UpgradeBar.h"

namespace engine {
class UiSlider;
}

namespace Tower {

class TurretController;

// A tower's world-space bar: its name and level ("bar.towerLevel") between invasions and, while the
// hero stands in its zone, either the next upgrade for coins or — when the castle is not high
// enough (a tower may be at most CastleDependency levels behind it) — the castle level needed.
class TurretStatusBar : public Castle::UpgradeBar {
 public:
  engine::Ref<engine::UiSlider> shotSlider;
  engine::Ref<engine::UiText> shotText;

  void Init(TurretController& turret);
  void ConfigureButton() override;
  void StartInvasionReaction() override;
  void ShowShots() {}

  TurretController* ConcreteTurret() const { return concreteTurret_.Get(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<TurretController> concreteTurret_;
};

}  // namespace Tower
