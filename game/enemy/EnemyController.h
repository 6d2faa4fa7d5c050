#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/defence/CastleController.h"
#include "game/enemy/IHaveBehaviour.h"
#include "game/world/WorldEnemy.h"

namespace engine {
class NavAgent;
class UiSlider;
}  // namespace engine
namespace Common {
class DependencyContainer;
}

namespace Enemy {

class EnemyAnimatorController;
struct EnemyUnit;

// An attacker of the invasion, run by the behaviour graph. It reserves an attack point round
// the castle (or leaves the field when none is free), walks there on the navigation surface and
// strikes the castle on its attack clip's "Raise" event, or turns on the hero within
// playerDetectDistance. Strength grows 10 % of the base per survived day. Killed, it asks for
// a coin reward; a new day or the fall removes it without one.
class EnemyController : public Environment::WorldEnemy, public Behaviour::IHaveBehaviour {
 public:
  // Set up before the enemy is created (Configure copies a catalogue entry's tuning).
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  engine::Ref<EnemyAnimatorController> enemyAnimator;
  engine::Ref<engine::NavAgent> navAgent;
  engine::Ref<engine::SceneObject> enemyUI;  // the hit-point bar, hidden until the first hit
  engine::Ref<engine::UiSlider> hpSlider;
  int enemyBaseHP = 100;
  int enemyBasePower = 10;
  float enemySpeed = 3.5f;
  float castleAttackDistance = 1;
  float playerAttackDistance = 1.5f;
  float playerDetectDistance = 4;
  float attackDuration = 1;
  float interactionSpeed = 0.3f;
  int rewardValue = 5;
  const Behaviour::BehaviourState* startState = nullptr;
  const Behaviour::BehaviourState* remainState = nullptr;

  void Configure(const EnemyUnit& unit);

  // WorldEnemy.
  void Init(float difficulty, DeathAction deathAction) override;
  void TakeDamage(int damage) override;
  bool CouldBeTheTarget() const override { return life_.inited && Owner().ActiveInHierarchy(); }

  // IHaveBehaviour.
  void TransitionToState(const Behaviour::BehaviourState* nextState) final;
  void SelectTarget() override;
  void Move() final;
  void Stop() final;
  void Attack() override;
  bool CanAttack() override;
  bool CanMove() final;

  // The navigation agent's velocity (guns lead their shots with it).
  glm::vec3 Velocity() const override;
  void EnemyDie();
  void EnemyWin();
  void StartNewPeriodReaction() { EnemyDie(); }
  void SwitchOffUI();
  void SwitchOnUI();

  // State, for tests and tools.
  const Behaviour::BehaviourState* CurrentState() const { return life_.currentState; }
  engine::SceneObject* SelectedTarget() const { return life_.selectedTarget.Get(); }
  bool TargetIsCastle() const { return life_.targetIsCastle; }
  bool InAttack() const { return life_.inAttack; }
  bool Dying() const { return life_.dying; }
  int CurrentHP() const { return life_.currentHP; }
  int StartingHP() const { return life_.startingHP; }
  int CurrentPower() const { return life_.currentPower; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  virtual void IssueAnAward();
  virtual void AnimatorRaiseReaction();
  // The end of the shrink-out: back to the pool, or gone.
  virtual void Vanish();
  // Faces `target` at the enemy's own height and starts an attack if none runs and one may.
  void FaceAndAttack(const glm::vec3& target);
  float DistanceTo(const engine::SceneObject& target) const;
  engine::SceneObject* Hero() const;
  void SetTarget(engine::SceneObject* target, bool castle);
  void StrikeHero() const;
  void SubscribeUI(bool subscribe);
  void SubscribeAnimator(bool subscribe);

 private:
  // Turns the shown hit-point bar to face the world UI anchor (world up kept up).
  void FaceBar();
  void StartAttack();
  void EndAttackWhenDue();
  void StopAttack();
  void ReleaseContactPoint();

  // Everything one life of the enemy changes. A new enemy starts with these values and a reused
  // one is given them again in Init, so no field of a past life (a target, an attack under way)
  // carries over.
  struct Life {
    double attackEnds = 0;  // game time at which the running attack ends
    DeathAction deathAction;
    Castle::CastleController::ContactReservation castleTarget;
    const Behaviour::BehaviourState* currentState = nullptr;
    engine::Ref<engine::SceneObject> selectedTarget;
    glm::vec3 lookTarget{0, 0, 0};
    int currentHP = 0;
    int startingHP = 0;
    int currentPower = 0;
    bool inited = false;
    bool dying = false;
    bool targetIsCastle = false;
    bool inAttack = false;
    bool canShowUI = true;
  };

  Life life_;
};

}  // namespace Enemy
