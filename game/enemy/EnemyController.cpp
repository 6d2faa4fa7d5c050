/*
 * Runs one enemy from its growing in to its shrinking out. Init fills life_ and starts the growth,
 * whose completion sets inited; from then on Update lets the current behaviour state call back
 * into SelectTarget, Move, Stop, Attack and the Can questions. Attack starts the clip, and the
 * clip's event comes back through AnimatorRaiseReaction to deal the damage. Death by damage, by a
 * new period or for want of a castle point ends in EnemyDie, which clears inited, gives back the
 * reserved point and shrinks the body until Vanish.
 */
#include "game/enemy/EnemyController.h"

#include <algorithm>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSlider.h"
#include "game/core/DependencyContainer.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundManager.h"
#include "game/enemy/BehaviourState.h"
#include "game/enemy/EnemyAnimatorController.h"
#include "game/enemy/EnemyUnit.h"
#include "game/lifecycle/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/resources/RewardController.h"
#include "game/world/VideoMaker.h"

namespace Enemy {

using Common::GameManager;
using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;

// Awake hands enemySpeed to the agent and startState to the life, so values copied after it do not
// reach the agent.
void EnemyController::Configure(const EnemyUnit& unit) {
  enemyBaseHP = unit.enemyBaseHP;
  enemyBasePower = unit.enemyBasePower;
  enemySpeed = unit.enemySpeed;
  castleAttackDistance = unit.castleAttackDistance;
  playerAttackDistance = unit.playerAttackDistance;
  playerDetectDistance = unit.playerDetectDistance;
  attackDuration = unit.attackDuration;
  interactionSpeed = unit.interactionSpeed;
  rewardValue = unit.rewardValue;
  startState = unit.currentState;
  remainState = unit.remainState;
}

void EnemyController::Awake() {
  SubscribeAnimator(true);
  if (engine::NavAgent* agent = navAgent.Get()) {
    agent->SetSpeed(enemySpeed);
  }
  if (engine::SceneObject* bar = enemyUI.Get()) {
    bar->SetActive(false);
  }
  // Update still waits for inited, so this state does not run before Init's growth has finished.
  life_.currentState = startState;
}

void EnemyController::OnDestroy() {
  SubscribeAnimator(false);
  // The scale tweens' completion callbacks capture this, so none may outlive the component. The
  // service is looked up with FindService and checked, so its absence is tolerated here, whereas
  // Init and EnemyDie count on it.
  if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
    tweens->Kill(Owner());
  }
}

void EnemyController::SubscribeAnimator(bool subscribe) {
  EnemyAnimatorController* animator = enemyAnimator.Get();
  if (animator == nullptr) {
    return;
  }
  if (subscribe) {
    animator->RaiseAction.Subscribe<&EnemyController::AnimatorRaiseReaction>(this);
  } else {
    animator->RaiseAction.Unsubscribe<&EnemyController::AnimatorRaiseReaction>(this);
  }
}

// Paired with OnDisable, so a disabled enemy hears neither period changes nor the UI switches. The
// new period and the fall share one reaction.
void EnemyController::OnEnable() {
  GameManager::StartPeriodAction.Subscribe<&EnemyController::StartNewPeriodReaction>(this);
  GameManager::GameFallAction.Subscribe<&EnemyController::StartNewPeriodReaction>(this);
  SubscribeUI(true);
}

void EnemyController::OnDisable() {
  GameManager::StartPeriodAction.Unsubscribe<&EnemyController::StartNewPeriodReaction>(this);
  GameManager::GameFallAction.Unsubscribe<&EnemyController::StartNewPeriodReaction>(this);
  SubscribeUI(false);
}

void EnemyController::SubscribeUI(bool subscribe) {
  using Environment::VideoMaker;
  if (subscribe) {
    VideoMaker::SwitchOffAllUIAction.Subscribe<&EnemyController::SwitchOffUI>(this);
    VideoMaker::SwitchOnAllUIAction.Subscribe<&EnemyController::SwitchOnUI>(this);
  } else {
    VideoMaker::SwitchOffAllUIAction.Unsubscribe<&EnemyController::SwitchOffUI>(this);
    VideoMaker::SwitchOnAllUIAction.Unsubscribe<&EnemyController::SwitchOnUI>(this);
  }
}

void EnemyController::Init(float difficulty, DeathAction deathAction) {
  // A reused enemy starts its life as a new one would: its fields, and its animation from the
  // first state (an attack clip cut short by its death must not land its blow now).
  life_ = {};
  life_.deathAction = std::move(deathAction);
  // Assigned from right to left: startingHP takes the scaled value and currentHP copies it, so
  // both begin equal and the bar's value of 1 below is correct.
  life_.currentHP = life_.startingHP = EnemyUnit::ScaleByDays(enemyBaseHP, difficulty);
  life_.currentPower = EnemyUnit::ScaleByDays(enemyBasePower, difficulty);
  life_.currentState = startState;
  if (EnemyAnimatorController* animator = enemyAnimator.Get()) {
    animator->Restart();
  }
  if (engine::SceneObject* bar = enemyUI.Get()) {
    bar->SetActive(false);
  }
  if (engine::UiSlider* slider = hpSlider.Get()) {
    slider->SetValueWithoutNotify(1);
  }
  auto& tweens = GetScene().Service<engine::TweenManager>();
  // A tween left from an earlier life, such as the shrink of its death, must not work against the
  // new growth.
  tweens.Kill(Owner());
  Owner().SetLocalScale({0, 0, 0});
  // Until the growth completes, Update returns early and CouldBeTheTarget answers false, so the
  // enemy neither acts nor counts as a target while it appears.
  tweens.Scale(Owner(), 1, interactionSpeed).OnComplete([this] { life_.inited = true; });
}

void EnemyController::Update() {
  if (!life_.inited || life_.currentState == nullptr) {
    return;
  }
  // Done before the state runs, so CanMove and CanAttack already see the finished attack in this
  // frame.
  EndAttackWhenDue();
  life_.currentState->UpdateState(*this);
  if (EnemyAnimatorController* animator = enemyAnimator.Get()) {
    animator->SetSpeed(glm::length(Velocity()));
  }
  FaceBar();
}

void EnemyController::FaceBar() {
  engine::SceneObject* bar = enemyUI.Get();
  // A hidden bar is not turned; it is turned again in the first update that finds it shown.
  if (bar == nullptr || !bar->ActiveInHierarchy() || dependencyContainerSO == nullptr) {
    return;
  }
  if (const engine::SceneObject* target = dependencyContainerSO->GetWorldUiTarget()) {
    bar->LookAt(target->Position(), {0, 1, 0});
  }
}

glm::vec3 EnemyController::Velocity() const {
  const engine::NavAgent* agent = navAgent.Get();
  return agent != nullptr ? agent->Velocity() : glm::vec3(0);
}

void EnemyController::TransitionToState(const Behaviour::BehaviourState* nextState) {
  // The change takes effect at once, but the state being left still evaluates its remaining
  // transitions. If two of them lead to real states, the later one wins; the remain state and null
  // change nothing.
  if (nextState != remainState && nextState != nullptr) {
    life_.currentState = nextState;
  }
}

engine::SceneObject* EnemyController::Hero() const {
  PlayerCode::PlayerController* hero =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetPlayerController() : nullptr;
  return hero != nullptr ? &hero->Owner() : nullptr;
}

float EnemyController::DistanceTo(const engine::SceneObject& target) const {
  return glm::distance(Owner().Position(), target.Position());
}

void EnemyController::SetTarget(engine::SceneObject* target, bool castle) {
  life_.selectedTarget = target;
  life_.targetIsCastle = castle;
}

void EnemyController::SelectTarget() {
  // A point is asked for only while none is held, so repeated calls from the behaviour keep the
  // same reservation.
  if (!life_.castleTarget.HasPoint()) {
    Castle::CastleController* castle =
        dependencyContainerSO != nullptr ? dependencyContainerSO->GetCastleController() : nullptr;
    if (castle != nullptr) {
      life_.castleTarget = castle->GetFreeCP(Owner().Position());
    }
  }
  if (!life_.castleTarget.HasPoint()) {
    // This can run inside UpdateState: the state's remaining actions and transitions still finish
    // in this frame, and the cleared inited stops the updates after it.
    EnemyDie();  // every attack point is held: it leaves the field, without a reward
    return;
  }
  engine::SceneObject* hero = Hero();
  // Measured anew on every call, with the limit included: at the default 4, a hero 4.0 away is
  // chosen and one 4.1 away is not. The castle point stays reserved during the chase, so the enemy
  // can return to it.
  if (hero != nullptr && DistanceTo(*hero) <= playerDetectDistance) {
    SetTarget(hero, false);
  } else {
    SetTarget(life_.castleTarget.point.Get(), true);
  }
}

void EnemyController::Move() {
  engine::NavAgent* agent = navAgent.Get();
  if (agent == nullptr) {
    return;
  }
  engine::SceneObject* target = life_.selectedTarget.Get();
  // With no target the destination is the enemy's own position, the same as Stop.
  agent->SetDestination(target != nullptr ? target->Position() : Owner().Position());
}

void EnemyController::Stop() {
  if (engine::NavAgent* agent = navAgent.Get()) {
    agent->SetDestination(Owner().Position());
  }
}

bool EnemyController::CanMove() {
  return life_.selectedTarget && !life_.inAttack;
}

bool EnemyController::CanAttack() {
  // A running attack answers true at any distance, so a target stepping out of range does not
  // change the answer before the attack ends. FaceAndAttack therefore tests inAttack itself before
  // starting another.
  if (life_.inAttack) {
    return true;
  }
  const engine::SceneObject* target = life_.selectedTarget.Get();
  if (target == nullptr) {
    return false;
  }
  // The reach depends on the kind of target. With the defaults, a target 1.2 away is in reach if
  // it is the hero (1.5) but not if it is a castle point (1).
  return DistanceTo(*target) <=
         (life_.targetIsCastle ? castleAttackDistance : playerAttackDistance);
}

void EnemyController::Attack() {
  engine::SceneObject* facing = nullptr;
  if (life_.targetIsCastle) {
    Castle::CastleController* castle =
        dependencyContainerSO != nullptr ? dependencyContainerSO->GetCastleController() : nullptr;
    // The enemy faces the castle itself, while CanAttack measures the distance to the reserved
    // point.
    facing = castle != nullptr ? &castle->Owner() : nullptr;
  } else {
    facing = Hero();
  }
  // With nothing to face, a point straight ahead keeps the present heading.
  FaceAndAttack(facing != nullptr ? facing->Position() : Owner().Position() + Owner().Forward());
}

void EnemyController::FaceAndAttack(const glm::vec3& target) {
  // Taking the enemy's own height keeps the body upright when the target stands higher or lower.
  life_.lookTarget = {target.x, Owner().Position().y, target.z};
  // A target directly above or below flattens to the enemy's own position, which gives no
  // direction to look in.
  if (glm::distance(life_.lookTarget, Owner().Position()) > 1e-3f) {
    Owner().LookAt(life_.lookTarget);
  }
  if (!life_.inAttack && CanAttack()) {
    StartAttack();
  }
}

// The attack occupies the enemy for attackDuration seconds of game time; it ends at the first
// frame past that, before the behaviour runs (as a timed routine's wait would end it).
void EnemyController::StartAttack() {
  life_.inAttack = true;
  // Started at game time 12 with a duration of 1, the attack ends in the first update at 13 or
  // later. This time is independent of the clip's length.
  life_.attackEnds = GetTime().GameTime() + attackDuration;
  if (EnemyAnimatorController* animator = enemyAnimator.Get()) {
    animator->AttackAnimation();  // the blow lands on the clip's "Raise" event
  } else {
    AnimatorRaiseReaction();  // no clip to wait for: the blow lands now
  }
}

void EnemyController::EndAttackWhenDue() {
  if (life_.inAttack && GetTime().GameTime() >= life_.attackEnds) {
    life_.inAttack = false;
  }
}

void EnemyController::StopAttack() {
  life_.inAttack = false;
}

void EnemyController::AnimatorRaiseReaction() {
  SoundManager::PlaySomeSoundOnce.Raise(SoundType::EnemyAttack);
  // The kind of target is read when the blow lands, not when the attack began, so a target
  // selected in between receives it.
  if (life_.targetIsCastle) {
    Castle::CastleController::DamageCastleAction.Raise(life_.currentPower);
  } else {
    StrikeHero();
  }
}

void EnemyController::StrikeHero() const {
  PlayerCode::PlayerController::DamageAction.Raise(life_.currentPower);
}

void EnemyController::TakeDamage(int damage) {
  life_.currentHP -= damage;
  engine::SceneObject* bar = enemyUI.Get();
  // While the UI is switched off, a hit still lowers the slider's value but leaves the bar hidden.
  if (bar != nullptr && !bar->ActiveInHierarchy() && life_.canShowUI) {
    bar->SetActive(true);
  }
  if (engine::UiSlider* slider = hpSlider.Get()) {
    // The cast avoids integer division: 30 damage to a fresh enemy of 100 gives 0.7. A starting
    // value of 0 shows an empty bar instead of dividing by zero.
    slider->SetValueWithoutNotify(life_.startingHP > 0 ? static_cast<float>(life_.currentHP) /
                                                             static_cast<float>(life_.startingHP)
                                                       : 0.0f);
  }
  life_.currentHP = std::max(life_.currentHP, 0);
  if (life_.currentHP == 0) {
    StopAttack();
    IssueAnAward();
    EnemyDie();
  }
}

void EnemyController::IssueAnAward() {
  Effects::ParticleController::PlayParticleAction.Raise(Owner().Position(),
                                                        Effects::ParticleType::EnemyDie);
  ResourcesCode::RewardController::PlayRewardAction.Raise(Owner().Position(), rewardValue);
}

void EnemyController::ReleaseContactPoint() {
  // The release callback may be empty when no point was reserved. Clearing the reservation
  // afterwards keeps a second call from releasing the point twice.
  if (life_.castleTarget.release) {
    life_.castleTarget.release();
  }
  life_.castleTarget = {};
}

void EnemyController::EnemyDie() {
  // Several causes can ask for death while the body is still shrinking. The later calls stop here,
  // so deathAction runs once per life and the shrink is not restarted.
  if (life_.dying) {
    return;
  }
  life_.dying = true;
  life_.inited = false;
  if (life_.deathAction) {
    life_.deathAction(Owner());
  }
  ReleaseContactPoint();
  auto& tweens = GetScene().Service<engine::TweenManager>();
  // An enemy killed while still growing has that tween removed, so growth and shrink do not both
  // drive its scale.
  tweens.Kill(Owner());
  tweens.Scale(Owner(), 0, interactionSpeed).OnComplete([this] { Vanish(); });
}

void EnemyController::Vanish() {
  if (pooled) {
    // A pooled body is only switched off, and Init later gives it a fresh life.
    Owner().SetActive(false);
  } else {
    GetScene().Destroy(Owner());
  }
}

void EnemyController::EnemyWin() {
  if (EnemyAnimatorController* animator = enemyAnimator.Get()) {
    animator->WinAnimation();
  }
}

void EnemyController::SwitchOffUI() {
  // Remembered as well as applied, so that TakeDamage does not bring the bar back on the next hit.
  life_.canShowUI = false;
  if (engine::SceneObject* bar = enemyUI.Get()) {
    bar->SetActive(false);
  }
}

void EnemyController::SwitchOnUI() {
  life_.canShowUI = true;
  if (engine::SceneObject* bar = enemyUI.Get()) {
    bar->SetActive(true);
  }
}

}  // namespace Enemy
