/*
 * Drives the hero each frame and reacts to the game's events. After the level starts, Update moves
 * him, picks the nearest enemy and the arrow's target, turns the hit-point bar and then tries an
 * attack, so each step uses what the earlier ones have just set. A blow has two halves: TryAttack
 * starts the animation and the cooldown, and HeroAttack deals the damage when the animation's hit
 * event arrives. Invasion, period and UI events change the flags that the frame steps and the bar
 * depend on. Resource changes pass through AddResource, which also ends the tutorial's collect and
 * sell steps.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Joystick.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiSlider.h"
#include "game/core/DependencyContainer.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/HeroAnimatorController.h"
#include "game/ui/TutorialStorage.h"
#include "game/ui/TutorialSystem.h"
#include "game/world/VideoMaker.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEnemy.h"

namespace PlayerCode {

namespace {

// A target that is not an enemy counts as reached within this distance, and the arrow hides.
constexpr float kArrowHideDistance = 1.5f;
// Damping times for the horse's "Speed" parameter; the shorter one below lets the gait settle
// quickly once the stick is released.
constexpr float kSpeedDampMoving = 0.1f;
constexpr float kSpeedDampStopping = 0.02f;
// Vectors shorter than this have no usable direction and are not normalised.
constexpr float kTiny = 1e-6f;

using Common::GameManager;
using UserInterface::TutorialSystem;

// Turns unit direction `from` toward unit direction `to` by at most `maxRadians`.
glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos would return
  // NaN.
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  // Landing exactly on the goal avoids overshooting it, and leaving early for nearly equal
  // directions keeps the zero-length cross product below for opposite ones only.
  if (angle <= maxRadians || angle < kTiny) {
    return to;
  }
  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < kTiny) {
    axis = glm::vec3(0, 1, 0);  // opposite directions: turn about world up
  }
  axis = glm::normalize(axis);
  // Rodrigues' rotation of `from` about `axis`.
  const float c = std::cos(maxRadians);
  const float s = std::sin(maxRadians);
  // From (0, 0, 1) toward (1, 0, 0) with a limit of 0.1, the axis is (0, 1, 0) and the result is
  // about (0.0998, 0, 0.995).
  return from * c + glm::cross(axis, from) * s + axis * glm::dot(axis, from) * (1 - c);
}

}  // namespace

// The parameter names are hashed once here, so the animator calls during play pass ready ids.
PlayerController::PlayerController()
    : speedKey(engine::Animator::StringToHash("Speed")),
      invasionKey(engine::Animator::StringToHash("Invasion")),
      attackKey(engine::Animator::StringToHash("Attack")) {}

void PlayerController::Awake() {
  // Built once and reused by every attack, so changing attackDuration afterwards does not alter
  // the cooldown.
  attackWait_ = engine::Wait::Seconds(attackDuration);
  if (dependencyContainerSO != nullptr) {
    dependencyContainerSO->SetPlayerController(this);
  }
  currentHP_ = playerHP;
  SetBarShown(false);
}

// Every subscription here needs its counterpart in OnDisable. A tutorial start shares the period
// start's reaction.
void PlayerController::OnEnable() {
  GameManager::LevelStartAction.Subscribe<&PlayerController::LevelStartReaction>(this);
  GameManager::FinishInvasionAction.Subscribe<&PlayerController::FinishInvasionReaction>(this);
  GameManager::GameFallAction.Subscribe<&PlayerController::GameFallReaction>(this);
  GameManager::StartInvasionAction.Subscribe<&PlayerController::StartInvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&PlayerController::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&PlayerController::StartPeriodReaction>(this);
  TutorialSystem::StartCollectResourcesAction
      .Subscribe<&PlayerController::StartCollectStepReaction>(this);
  TutorialSystem::StartSaleResourcesAction.Subscribe<&PlayerController::StartSellStepReaction>(
      this);
  HeroAnimatorController::AttackAction.Subscribe<&PlayerController::HeroAttack>(this);
  Environment::VideoMaker::SwitchOffAllUIAction.Subscribe<&PlayerController::SwitchOffUI>(this);
  Environment::VideoMaker::SwitchOnAllUIAction.Subscribe<&PlayerController::SwitchOnUI>(this);
  DamageAction.Subscribe<&PlayerController::TakeDamage>(this);
}

// The channels are static and can outlive the hero; a handler left behind would be called on an
// object that is gone.
void PlayerController::OnDisable() {
  GameManager::LevelStartAction.Unsubscribe<&PlayerController::LevelStartReaction>(this);
  GameManager::FinishInvasionAction.Unsubscribe<&PlayerController::FinishInvasionReaction>(this);
  GameManager::GameFallAction.Unsubscribe<&PlayerController::GameFallReaction>(this);
  GameManager::StartInvasionAction.Unsubscribe<&PlayerController::StartInvasionReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&PlayerController::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&PlayerController::StartPeriodReaction>(this);
  TutorialSystem::StartCollectResourcesAction
      .Unsubscribe<&PlayerController::StartCollectStepReaction>(this);
  TutorialSystem::StartSaleResourcesAction.Unsubscribe<&PlayerController::StartSellStepReaction>(
      this);
  HeroAnimatorController::AttackAction.Unsubscribe<&PlayerController::HeroAttack>(this);
  Environment::VideoMaker::SwitchOffAllUIAction.Unsubscribe<&PlayerController::SwitchOffUI>(this);
  Environment::VideoMaker::SwitchOnAllUIAction.Unsubscribe<&PlayerController::SwitchOnUI>(this);
  DamageAction.Unsubscribe<&PlayerController::TakeDamage>(this);
}

void PlayerController::Update() {
  // Set by LevelStartReaction and not cleared afterwards, so before the first level start he
  // neither moves, nor picks targets, nor attacks.
  if (!canMove_) {
    return;
  }
  const float dt = GetTime().DeltaTime();
  Move(dt);
  UpdateTargeter(dt);
  FaceUI();
  TryAttack();
}

// --- Movement -------------------------------------------------------------------------------

engine::Joystick* PlayerController::FindJoystick() {
  engine::SceneObject* object =
      dependencyContainerSO != nullptr ? dependencyContainerSO->Joystick() : nullptr;
  // The component is looked up again only when the container hands out a different object or the
  // cached joystick is gone, which spares a search in most frames.
  if (object != joystickObject_.Get() || (object != nullptr && joystick_.Get() == nullptr)) {
    joystickObject_.Reset(object);
    joystick_.Reset(object != nullptr ? object->GetComponent<engine::Joystick>() : nullptr);
  }
  return joystick_.Get();
}

glm::vec3 PlayerController::CameraRelative(const glm::vec2& direction) const {
  const engine::SceneObject* camera =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetCamera() : nullptr;
  // Without a camera the stick's up is the world's forward (+z).
  glm::vec3 world = camera != nullptr ? camera->TransformDirection({direction.x, direction.y, 0})
                                      : glm::vec3(direction.x, 0, direction.y);
  // Flattening removes the camera's tilt and normalising restores the lost length. With the camera
  // pitched down 50 degrees, stick up gives about (0, 0.64, 0.77), which becomes (0, 0, 0.77) and
  // then (0, 0, 1).
  world.y = 0;
  const float length = glm::length(world);
  return length > kTiny ? world / length : glm::vec3(0);
}

void PlayerController::Move(float dt) {
  moveVector_ = glm::vec3(0);
  const engine::Joystick* joystick = FindJoystick();
  const glm::vec2 direction = joystick != nullptr ? joystick->Direction() : glm::vec2(0);
  if (glm::length(direction) > 0) {
    moveVector_ = CameraRelative(direction);  // full speed for any deflection
  }
  const bool moving = moveVector_.x != 0 || moveVector_.z != 0;
  // Gravity is added with or without input, so a standing hero still falls. It is added before the
  // scaling below, so speedFactor multiplies the fall as well as the travel.
  moveVector_ += engine::CharacterMover::Gravity();
  engine::CharacterMover* mover = characterController.Get();
  if (mover != nullptr) {
    mover->Move(moveVector_ * speedFactor * dt);
  }
  if (engine::Animator* horse = horseAnimatorController.Get()) {
    // The gait follows the velocity the mover reports, not the stick, and is forced to 0 without
    // input so that falling alone does not make the horse run.
    const float speed = moving && mover != nullptr ? glm::length(mover->Velocity()) : 0.0f;
    horse->SetFloat(speedKey, speed, moving ? kSpeedDampMoving : kSpeedDampStopping, dt);
  }
  // Gravity is dropped again so that TurnBody and MoveVector() see only the horizontal direction.
  moveVector_.y = 0;
  TurnBody(dt);
}

void PlayerController::TurnBody(float dt) {
  engine::SceneObject* body = playerBody.Get();
  const float length = glm::length(moveVector_);
  if (body == nullptr || length < kTiny) {
    return;  // with no input the body keeps its facing
  }
  glm::vec3 forward = body->Forward();
  forward.y = 0;
  // A body facing straight up or down has no horizontal direction, so +z stands in for it.
  forward = glm::length(forward) > kTiny ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  // rotationFactor is in radians per second: at 10 and a frame of 0.02 s the body turns at most
  // 0.2 radians, about 11 degrees.
  const glm::vec3 turned = RotateTowards(forward, moveVector_ / length, rotationFactor * dt);
  body->SetRotation(engine::MathUtil::LookRotation(turned, {0, 1, 0}));
}

// --- Guide arrow ----------------------------------------------------------------------------

void PlayerController::UpdateTargeter(float dt) {
  Environment::WorldController* world =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
  const glm::vec3 position = Owner().Position();
  // The search has no range limit, and its result is kept even when the arrow points elsewhere,
  // because TryAttack and HeroAttack read it too.
  currentEnemy_.Reset(world != nullptr
                          ? world->GetNearestEnemy(position, std::numeric_limits<float>::infinity())
                          : nullptr);
  Environment::WorldEnemy* enemy = currentEnemy_.Get();
  engine::SceneObject* arrow = targeterArrow.Get();
  // During an invasion the arrow follows the nearest enemy at any distance; otherwise the enemy
  // must be within enemyDetectDistance to take precedence over the tutorial or a hex.
  if (enemy != nullptr && (invasionMode_ || glm::distance(position, enemy->Owner().Position()) <=
                                                enemyDetectDistance)) {
    SetArrowColor(invasionColor);
    currentTarget_.Reset(&enemy->Owner());
  } else {
    SetArrowColor(progressColor);
    engine::SceneObject* tutorialTarget =
        tutorialStorageSO != nullptr ? tutorialStorageSO->TutorialTarget() : nullptr;
    // A tutorial target wins over the nearest available hex; with neither, the target is null and
    // the arrow hides below.
    currentTarget_.Reset(tutorialTarget != nullptr ? tutorialTarget
                         : world != nullptr        ? world->GetNearestAvailableHex(position)
                                                   : nullptr);
    engine::SceneObject* target = currentTarget_.Get();
    // Only this branch hides the arrow, so it stays visible however close an enemy comes.
    if (target == nullptr || glm::distance(position, target->Position()) < kArrowHideDistance) {
      if (arrow != nullptr) {
        arrow->SetActive(false);
      }
      return;
    }
  }
  const glm::vec3 targetPosition = currentTarget_->Position();
  if (arrow != nullptr) {
    arrow->SetActive(true);
    // The arrow sits half way to the target, kept between 1 and 3 units out: a target 4 units away
    // gives 2, one 10 units away gives 3. It slides there instead of jumping.
    const float reach = std::clamp(glm::distance(position, targetPosition) * 0.5f, 1.0f, 3.0f);
    arrow->SetLocalPosition(engine::MathUtil::MoveTowards(arrow->LocalPosition(), {0, 1, reach},
                                                          targeterRotationSpeed * dt * 3));
  }
  if (engine::SceneObject* pivot = targeterContainer.Get()) {
    glm::vec3 toTarget = targetPosition - position;
    toTarget.y = 0;
    // Directly above or below the target there is no heading to take, so the pivot keeps its
    // rotation.
    if (glm::length(toTarget) > kTiny) {
      const glm::quat wanted = engine::MathUtil::LookRotation(toTarget, {0, 1, 0});
      // The turn rate is in radians, but the quaternion version of RotateTowards takes degrees,
      // unlike the local helper for vectors.
      const float maxDegrees = glm::degrees(targeterRotationSpeed * dt);
      pivot->SetRotation(engine::MathUtil::RotateTowards(pivot->Rotation(), wanted, maxDegrees));
    }
  }
}

void PlayerController::SetArrowColor(const engine::Color& color) {
  if (engine::Visual* visual = targeterRenderer.Get()) {
    visual->color = color;
  }
}

void PlayerController::FaceUI() {
  engine::SceneObject* bar = playerUI.Get();
  const engine::SceneObject* target = uiTarget_.Get();
  // The bar's target is set at level start; until then the bar is not turned.
  if (bar != nullptr && target != nullptr) {
    bar->LookAt(target->Position(), {0, 1, 0});
  }
}

// --- Attack ---------------------------------------------------------------------------------

void PlayerController::TryAttack() {
  const Environment::WorldEnemy* enemy = currentEnemy_.Get();
  const engine::SceneObject* body = playerBody.Get();
  if (enemy == nullptr || !canAttack_ || body == nullptr) {
    return;
  }
  const glm::vec3 toEnemy = enemy->Owner().Position() - Owner().Position();
  // The angle is measured to either side of the body's facing, so the cone he strikes in is twice
  // attackAngle wide. Range includes the height difference.
  if (glm::length(toEnemy) > attackDistance ||
      engine::MathUtil::Angle(toEnemy, body->Forward()) >= attackAngle) {
    return;
  }
  // StartInvasionReaction can reopen attacks while an old cooldown is still running. Left alive,
  // that routine would set canAttack_ in the middle of the new cooldown and allow a blow too
  // early.
  StopRoutine(attackRoutine_);
  attackRoutine_ = StartRoutine(AttackProcess());
}

engine::Routine PlayerController::AttackProcess() {
  canAttack_ = false;
  if (engine::Animator* rider = playerAnimatorController.Get()) {
    rider->SetTrigger(attackKey);
  }
  // The cooldown counts from the start of the swing, not from the hit frame.
  co_await attackWait_;
  canAttack_ = true;
  // The routine is about to end, so the handle lets go of it and the next StopRoutine has nothing
  // old to stop.
  attackRoutine_.Forget();
}

void PlayerController::HeroAttack() {
  SoundManagerCode::SoundManager::PlaySomeSoundOnce.Raise(
      SoundManagerCode::SoundType::PlayerAttack);
  // UpdateTargeter picks the enemy anew each frame, so the blow goes to the one nearest now, which
  // may differ from the one that started the swing.
  Environment::WorldEnemy* enemy = currentEnemy_.Get();
  Environment::WorldController* world =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
  // An enemy that has begun dying has left the world's table (and can no longer be a target):
  // it takes no blow and pays no second reward.
  if (enemy == nullptr || world == nullptr || !enemy->CouldBeTheTarget()) {
    return;
  }
  // Worked out before the damage is dealt, so the effect does not depend on the enemy afterwards.
  const glm::vec3 hitPoint = enemy->Owner().Position() + glm::vec3(0, 1, 0);
  world->DamageEnemy(enemy->Owner(), playerAttackPower);
  Effects::ParticleController::PlayParticleAction.Raise(hitPoint, Effects::ParticleType::EnemyHit);
}

// --- Hit points -----------------------------------------------------------------------------

void PlayerController::TakeDamage(int damage) {
  currentHP_ -= damage;
  engine::SceneObject* bar = playerUI.Get();
  // A hit brings up the bar outside an invasion too, unless the UI is switched off.
  if (bar != nullptr && !bar->ActiveSelf() && canShowUI_) {
    bar->SetActive(true);
  }
  if (engine::UiSlider* slider = hpSlider.Get()) {
    // The casts keep the fraction: 75 of 100 gives 0.75, where integer division would give 0. A
    // maximum of 0 shows an empty bar instead of dividing by zero.
    slider->SetValue(playerHP > 0 ? static_cast<float>(currentHP_) / static_cast<float>(playerHP)
                                  : 0.0f);
  }
  if (currentHP_ < 0) {
    currentHP_ = 0;
  }
  // Running out of hit points has no lasting state: he returns to the spawn point with full health
  // within the same call.
  if (currentHP_ == 0) {
    PlaceAtSpawn();
    RefillHP();
  }
}

void PlayerController::RefillHP() {
  currentHP_ = playerHP;
  if (engine::UiSlider* slider = hpSlider.Get()) {
    slider->SetValue(1);
  }
}

void PlayerController::SetBarShown(bool shown) {
  if (engine::SceneObject* bar = playerUI.Get()) {
    bar->SetActive(shown);
  }
}

void PlayerController::PlaceAtSpawn() {
  engine::SceneObject* spawn =
      dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerSpownPosition() : nullptr;
  // Without a spawn point he stays where he is; callers carry on regardless, so TakeDamage still
  // refills his hit points.
  if (spawn == nullptr) {
    engine::Log::Warning("hero: no spawn point to return to");
    return;
  }
  // With a mover the jump goes through it; the object's position is set directly only when there
  // is none.
  if (engine::CharacterMover* mover = characterController.Get()) {
    mover->Teleport(spawn->Position());
  } else {
    Owner().SetPosition(spawn->Position());
  }
}

// --- Crediting ------------------------------------------------------------------------------

void PlayerController::AddResource(Common::ResourceType type, int count) {
  if (playerStorageSO == nullptr) {
    engine::Log::Error("hero: no save game to credit");
    return;
  }
  Common::Player& player = playerStorageSO->ConcretePlayer();
  player.AddResource(type, count);
  if (needCheckResourceCollect_ && player.HaveResources(checkedResource_) > checkedCount_) {
    // Cleared before raising, so if a listener starts another step during the call, its new flag
    // is not wiped out. The same holds for selling below.
    needCheckResourceCollect_ = false;
    TutorialSystem::FinishTutorialStepAction.Raise();
  }
  if (needCheckResourceSell_ && player.HaveResources(checkedResource_) <= checkedCount_) {
    needCheckResourceSell_ = false;
    TutorialSystem::FinishTutorialStepAction.Raise();
  }
}

int PlayerController::CarryRoom(Common::ResourceType type) const {
  const int held =
      playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().HaveResources(type) : 0;
  // With a capacity of 10 and 12 held the room is 0, not -2. AddResource does not enforce this
  // limit, so callers have to ask first.
  return std::max(carryCapacity - held, 0);
}

void PlayerController::StartCollectStepReaction(Common::ResourceType resource, int count) {
  // Collect and sell steps share checkedResource_ and checkedCount_, so starting one replaces the
  // resource and threshold of the other.
  needCheckResourceCollect_ = true;
  checkedResource_ = resource;
  checkedCount_ = count;
}

void PlayerController::StartSellStepReaction(Common::ResourceType resource, int count) {
  const int held =
      playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().HaveResources(resource) : 0;
  needCheckResourceSell_ = true;
  checkedResource_ = resource;
  // The threshold is what should remain after the sale: holding 8 with 5 to sell, the step ends
  // once 3 or fewer are left. Holding fewer than 5 makes it 0.
  checkedCount_ = std::max(held - count, 0);
}

// --- Lifecycle ------------------------------------------------------------------------------

void PlayerController::LevelStartReaction() {
  uiTarget_.Reset(dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldUiTarget()
                                                   : nullptr);
  PlaceAtSpawn();
  canMove_ = true;
}

void PlayerController::StartInvasionReaction() {
  // Ends any cooldown still running, so he can strike as soon as the invasion begins.
  canAttack_ = true;
  if (engine::Animator* rider = playerAnimatorController.Get()) {
    rider->SetBool(invasionKey, true);
  }
  invasionMode_ = true;
  RefillHP();
  // Recorded even while the UI is off, so SwitchOnUI can bring the bar up later in the invasion.
  barWanted_ = true;
  if (canShowUI_) {
    SetBarShown(true);
  }
  SetArrowColor(invasionColor);
}

void PlayerController::StartPeriodReaction() {
  // Forgets the last enemy until UpdateTargeter picks again, so a late hit event finds nobody to
  // strike.
  currentEnemy_.Reset();
  if (engine::Animator* rider = playerAnimatorController.Get()) {
    rider->SetBool(invasionKey, false);
  }
  SetArrowColor(progressColor);
  RefillHP();
}

void PlayerController::FinishInvasionReaction() {
  invasionMode_ = false;
  barWanted_ = false;
  SetBarShown(false);
}

void PlayerController::GameFallReaction() {
  PlaceAtSpawn();
  barWanted_ = false;  // the lost invasion is over: the next game starts without the bar
  SetBarShown(false);
}

void PlayerController::SwitchOffUI() {
  // Besides hiding the bar now, this keeps TakeDamage and an invasion start from showing it again
  // until SwitchOnUI.
  canShowUI_ = false;
  SetBarShown(false);
}

void PlayerController::SwitchOnUI() {
  canShowUI_ = true;
  SetBarShown(barWanted_);  // back as it was: shown only during an invasion
}

}  // namespace PlayerCode
