#pragma once

#include <memory>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "game/defence/TowerTuning.h"
#include "game/defence/TurretGun.h"
#include "game/effects/ContactRing.h"

namespace engine {
class Visual;
}
namespace Common {
class GameStorage;
class Hex;
}  // namespace Common

namespace Tower {

class TurretStatusBar;

// A tower on its own tile: a gun whose shells hit for basePower + the tower's level, searching
// from each invasion's start until the next day or tutorial. Between invasions the hero upgrades
// it at its bar (gated by the castle's level); an upgrade shakes the body and recolours it.
class TurretController : public TurretGun, public TowerTuning {
 public:
  // The towers ask the HUD to show the reload gauge (no tower has a magazine: never raised).
  static inline engine::Channel<> NeedReloadTurret;

  const Common::GameStorage* gameStorageSO = nullptr;
  engine::Ref<engine::SceneObject> turretBody;
  engine::Ref<TurretStatusBar> statusBar;
  engine::Ref<engine::SceneObject> contactPoint;  // the upgrade zone, shown between invasions
  engine::Ref<engine::Visual> contactImage;
  engine::Ref<engine::Visual> turretRenderer;  // the part that wears the grade colour

  // Set up on the tower tile's record whenever the tile is shown open.
  void Init(std::shared_ptr<Common::Hex> hex);
  const std::shared_ptr<Common::Hex>& ConcreteHex() const { return hex_; }
  const std::shared_ptr<Common::Hex>& GetHex() const { return hex_; }
  void ConfigureTurret();
  void Upgrade();
  void InteractReaction(bool status);
  void ReloadTurret() {}
  void PeriodReaction();
  void InvasionReaction();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  int Level() const override;

 private:
  std::shared_ptr<Common::Hex> hex_;
  Effects::ContactRing ring_;
};

}  // namespace Tower
