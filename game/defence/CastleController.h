#pragma once

#include <memory>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/InlineFunction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/defence/CastleTuning.h"
#include "game/effects/ContactRing.h"

namespace engine {
class Visual;
}
namespace Common {
class DependencyContainer;
class GameStorage;
class Hex;
class PlayerStorage;
}  // namespace Common
namespace UserInterface {
class TutorialStorage;
}
namespace Tower {
class CastleTurretController;
}

namespace Castle {

class CastleContactPoint;
class CastleStatusBar;

// The castle on its tile: what the enemies of an invasion try to destroy. Its hit points are
// refilled at every invasion (baseHP + additionalHP per level), enemies reserve the attack points
// round it and strike it, and the blow that takes the last hit point raises the fall, once.
// Between invasions the hero upgrades it at its bar; the level (the castle tile's level) shows
// more cannons, recolours the body and gates the towers' upgrades.
class CastleController : public engine::Component, public CastleTuning {
 public:
  // An enemy's blow on the castle, in hit points.
  static inline engine::Channel<int> DamageCastleAction;

  // Gives a reserved attack point back (it holds one Ref).
  using ReleaseAction = engine::InlineFunction<void(), sizeof(engine::Ref<engine::Object>)>;
  // An attack point reserved for an enemy: where to stand and how to give it back. Both empty
  // when no point was free.
  struct ContactReservation {
    engine::Ref<engine::SceneObject> point;
    ReleaseAction release;
    bool HasPoint() const { return static_cast<bool>(point) && static_cast<bool>(release); }
  };

  // Set up before the castle is created (the tuning: CastleTuning).
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  const Common::GameStorage* gameStorageSO = nullptr;
  const Common::PlayerStorage* playerStorageSO = nullptr;  // whether the tutorial is done
  UserInterface::TutorialStorage* tutorialStorageSO = nullptr;
  std::vector<engine::Ref<CastleContactPoint>> contactPoints;
  engine::Ref<CastleStatusBar> statusBar;
  engine::Ref<engine::SceneObject> contactPoint;  // the upgrade zone, shown between invasions
  // The cannons in unlock order: the castle shows as many as its level.
  std::vector<engine::Ref<Tower::CastleTurretController>> castleTurrets;
  engine::Ref<engine::Visual> upgradeImage;    // the tutorial's pointer over the castle
  engine::Ref<engine::Visual> contactImage;    // the upgrade zone's ring
  engine::Ref<engine::Visual> castleRenderer;  // the part that wears the grade colour
  engine::Ref<engine::SceneObject> castleBody;

  // Set up on the castle tile's record whenever the tile is shown open.
  void Init(std::shared_ptr<Common::Hex> hex);
  const std::shared_ptr<Common::Hex>& ConcreteHex() const { return hex_; }
  const std::shared_ptr<Common::Hex>& GetHex() const { return hex_; }
  int Level() const;
  int CastleHPInfo() const { return castleHP_; }
  // Full hit points at the present level.
  int MaxHP() const;
  bool NeedUpgradeReaction() const { return needUpgradeReaction_; }

  // Reserves the free attack point nearest `position` (ties: the earlier one).
  ContactReservation GetFreeCP(glm::vec3 position);
  void TakeDamage(int damage);
  void Upgrade();
  void ConfigureCastle();

  void StartInvasionReaction();
  void StartPeriodReaction();
  void StartUpgradeStepReaction(glm::vec2 position);
  void InteractReaction(bool status);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* RingObject() const;
  void StopTutorialHighlight();

  std::shared_ptr<Common::Hex> hex_;
  Effects::ContactRing ring_;
  int castleHP_ = 0;
  bool needUpgradeReaction_ = false;
};

}  // namespace Castle
