#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ResourceType.h"
#include "game/player/PlayerTuning.h"

namespace engine {
class Animator;
class CharacterMover;
class Joystick;
class UiSlider;
class Visual;
}  // namespace engine
namespace Common {
class DependencyContainer;
class PlayerStorage;
}  // namespace Common
namespace UserInterface {
class TutorialStorage;
}
namespace Environment {
class WorldEnemy;
}

namespace PlayerCode {

// The hero, a rider on a horse. Steered by the joystick relative to the camera at full speed for
// any deflection; the body turns toward the travel; a guide arrow at his feet points at the
// nearest enemy or at the next thing to do; he attacks the nearest enemy in front of him on his
// own, takes damage from enemies and is back at the spawn point when his hit points run out.
// Everything the hero receives is credited through AddResource, which also watches the
// tutorial's collect and sell steps.
class PlayerController : public engine::Component, public PlayerTuning {
 public:
  // An enemy's blow on the hero, in hit points.
  static inline engine::Channel<int> DamageAction;

  // Set up before the hero is created.
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  Common::PlayerStorage* playerStorageSO = nullptr;
  const UserInterface::TutorialStorage* tutorialStorageSO = nullptr;
  engine::Ref<engine::CharacterMover> characterController;
  engine::Ref<engine::SceneObject> playerBody;
  engine::Ref<engine::Animator> horseAnimatorController;   // float "Speed"
  engine::Ref<engine::Animator> playerAnimatorController;  // bool "Invasion", trigger "Attack"
  engine::Ref<engine::SceneObject> resPoint;
  engine::Ref<engine::SceneObject> playerUI;  // the world-space hit-point bar
  engine::Ref<engine::UiSlider> hpSlider;
  // The tuning (speeds, hit points, attack, the guide arrow's colours and turn rate) is
  // PlayerTuning's; the scene's hero takes his from scene/hero.json.
  engine::Ref<engine::SceneObject> targeterContainer;
  engine::Ref<engine::Visual> targeterRenderer;
  engine::Ref<engine::SceneObject> targeterArrow;
  // Animation parameter ids.
  int speedKey = 0;
  int invasionKey = 0;
  int attackKey = 0;

  PlayerController();

  // Where resource and coin flights to and from the hero start and end.
  engine::SceneObject* ResPoint() const { return resPoint.Get(); }

  // Credits (or, negative, debits) the player; the only way the hero receives anything.
  void AddResource(Common::ResourceType type, int count);
  // How much more of `type` the hero can carry: carryCapacity less what he holds, never below 0.
  int CarryRoom(Common::ResourceType type) const;

  void LevelStartReaction();
  void FinishInvasionReaction();
  void GameFallReaction();
  void StartInvasionReaction();
  void StartPeriodReaction();
  void StartCollectStepReaction(Common::ResourceType resource, int count);
  void StartSellStepReaction(Common::ResourceType resource, int count);
  // The rider's attack animation reached its hit frame.
  void HeroAttack();
  void SwitchOffUI();
  void SwitchOnUI();
  void TakeDamage(int damage);

  // State, for the HUD, tests and tools.
  int CurrentHP() const { return currentHP_; }
  bool CanMove() const { return canMove_; }
  bool CanAttack() const { return canAttack_; }
  bool InvasionMode() const { return invasionMode_; }
  bool CanShowUI() const { return canShowUI_; }
  const glm::vec3& MoveVector() const { return moveVector_; }
  engine::SceneObject* CurrentTarget() const { return currentTarget_.Get(); }
  Environment::WorldEnemy* CurrentEnemy() const { return currentEnemy_.Get(); }
  bool IsWatchingCollect() const { return needCheckResourceCollect_; }
  bool IsWatchingSell() const { return needCheckResourceSell_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Move(float dt);
  glm::vec3 CameraRelative(const glm::vec2& direction) const;
  void TurnBody(float dt);
  void UpdateTargeter(float dt);
  void FaceUI();
  void TryAttack();
  engine::Routine AttackProcess();
  void PlaceAtSpawn();
  void RefillHP();
  void SetBarShown(bool shown);
  void SetArrowColor(const engine::Color& color);
  engine::Joystick* FindJoystick();

  engine::Wait attackWait_;
  engine::RoutineHandle attackRoutine_;
  engine::Ref<engine::Joystick> joystick_;
  engine::Ref<engine::SceneObject> joystickObject_;
  engine::Ref<engine::SceneObject> currentTarget_;
  engine::Ref<Environment::WorldEnemy> currentEnemy_;
  engine::Ref<engine::SceneObject> uiTarget_;
  glm::vec3 moveVector_{0, 0, 0};
  Common::ResourceType checkedResource_ = Common::ResourceType::None;
  int currentHP_ = 100;
  int checkedCount_ = 0;
  bool canMove_ = false;
  bool canAttack_ = true;
  bool invasionMode_ = false;
  bool canShowUI_ = true;
  bool barWanted_ = false;  // the bar belongs on screen: from an invasion's start to its end
  bool needCheckResourceCollect_ = false;
  bool needCheckResourceSell_ = false;
};

}  // namespace PlayerCode
