/*
 * Runs a reward coin from its launch to its payment. StartReward makes the coin jump and starts a
 * wait; when the jump ends the collider comes on and the model spins, and when the wait ends
 * Update drives the coin at the hero. Touching the hero or the start of a period pays through
 * PickUpReward, while a game fall drops the coin unpaid through ClearReward. Both go through
 * Retire and deactivate the object, and StartReward can launch it again.
 */
#include "game/resources/RewardCoinObject.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Tags.h"
#include "game/effects/SoundManager.h"
#include "game/effects/VibrationController.h"
#include "game/lifecycle/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/resources/ResourcesStorage.h"
#include "game/ui/InfoSplashController.h"

namespace ResourcesCode {

using Common::GameManager;

namespace {

constexpr float kMinChaseSpeed = 15;
constexpr float kMaxChaseSpeed = 25;

}  // namespace

void RewardCoinObject::Awake() {
  watToHide_ = engine::Wait::Seconds(timeToHide);
  // From creation to destruction: a coin still out when a day starts is paid.
  GameManager::StartPeriodAction.Subscribe<&RewardCoinObject::PickUpReward>(this);
  GameManager::GameFallAction.Subscribe<&RewardCoinObject::ClearReward>(this);
}

void RewardCoinObject::OnDestroy() {
  GameManager::StartPeriodAction.Unsubscribe<&RewardCoinObject::PickUpReward>(this);
  GameManager::GameFallAction.Unsubscribe<&RewardCoinObject::ClearReward>(this);
}

void RewardCoinObject::OnDisable() {
  StopTweens();
}

// Tweens are killed by target, so the coin's jump and the model's spin need a call each.
void RewardCoinObject::StopTweens() {
  auto* tweens = GetScene().FindService<engine::TweenManager>();
  if (tweens == nullptr) {
    return;
  }
  tweens->Kill(Owner());
  if (engine::SceneObject* model = coinModel.Get()) {
    tweens->Kill(*model);
  }
}

engine::SceneObject* RewardCoinObject::Hero() const {
  PlayerCode::PlayerController* hero =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetPlayerController() : nullptr;
  return hero != nullptr ? &hero->Owner() : nullptr;
}

void RewardCoinObject::StartReward(int reward, glm::vec3 position) {
  Owner().SetPosition(position);
  if (engine::SceneObject* model = coinModel.Get()) {
    model->SetActive(true);
  }
  Owner().SetActive(true);
  // Off until the jump completes, so the hero cannot take the coin in mid-air by touching it.
  if (engine::Collider* collider = coinCollider.Get()) {
    collider->SetEnabled(false);
  }
  StopTweens();
  auto& tweens = GetScene().Service<engine::TweenManager>();
  tweens.Jump(Owner(), position + glm::vec3(0, 0.5f, 0), jumpPower, 1, durationCoinUp)
      .OnComplete([this] {
        if (engine::Collider* collider = coinCollider.Get()) {
          collider->SetEnabled(true);
        }
        if (engine::SceneObject* model = coinModel.Get()) {
          GetScene()
              .Service<engine::TweenManager>()
              .LocalRotate(*model, coinRotation, rotationDellay, engine::RotateMode::FastBeyond360)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1);
        }
      });
  reward_ = reward;
  chasing_ = false;
  // A relaunch drops the earlier wait, which would otherwise start the chase too soon.
  StopRoutine(waitRoutine_);
  waitRoutine_ = StartRoutine(WaitToChase());
}

engine::Routine RewardCoinObject::WaitToChase() {
  co_await watToHide_;
  // The routine is about to end by itself, so the handle is let go and a later launch does not try
  // to stop it.
  waitRoutine_.Forget();
  chaseSpeed_ = engine::Random::Global().Range(kMinChaseSpeed, kMaxChaseSpeed);
  chasing_ = true;
}

void RewardCoinObject::Update() {
  if (!chasing_) {
    return;
  }
  if (engine::SceneObject* hero = Hero()) {
    const glm::vec3 from = Owner().Position();
    const glm::vec3 to = hero->Position();
    const float step = chaseSpeed_ * GetTime().DeltaTime();
    const float gap = glm::distance(from, to);
    // Lands on the hero when the gap fits in this frame's step, which also avoids dividing by a
    // zero gap. With a step of 0.4, a gap of 2 shrinks by a fifth and a gap of 0.3 is closed
    // entirely.
    Owner().SetPosition(gap <= step ? to : from + (to - from) * (step / gap));
  }
}

void RewardCoinObject::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag(Common::Tags::Player)) {
    PickUpReward();
  }
}

void RewardCoinObject::ClearReward() {
  if (Owner().ActiveInHierarchy()) {
    Retire();
    Owner().SetActive(false);
  }
}

// Ends whatever is in progress without paying or hiding the coin. The spin loops endlessly and
// stops at an arbitrary angle, so the model is turned back for the next launch.
void RewardCoinObject::Retire() {
  if (engine::Collider* collider = coinCollider.Get()) {
    collider->SetEnabled(false);
  }
  StopAllRoutines();
  waitRoutine_.Forget();
  chasing_ = false;
  StopTweens();
  if (engine::SceneObject* model = coinModel.Get()) {
    model->SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
}

// The period start also reaches coins that are inactive; the check keeps one already collected
// from being paid again.
void RewardCoinObject::PickUpReward() {
  if (!Owner().ActiveInHierarchy()) {
    return;
  }
  Retire();
  PlayerCode::PlayerController* hero =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetPlayerController() : nullptr;
  if (hero != nullptr) {
    hero->AddResource(Common::ResourceType::Coin, reward_);
  }
  SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition.Raise(
      SoundManagerCode::SoundType::Coin, Owner().Position());
  Effects::VibrationController::Vibrate(Effects::VibrationController::kBookingPulseMs);
  if (hero != nullptr) {
    const glm::vec3 at =
        hero->Owner().Position() + glm::vec3(0, 1.5f, 0) + glm::vec3(3, 0, 0) + glm::vec3(0, 0, -2);
    const std::string_view icon =
        resourcesStorageSO != nullptr
            ? resourcesStorageSO->GetResourceSprite(Common::ResourceType::Coin)
            : std::string_view();
    UserInterface::InfoSplashController::ShowInfoSplashAction.Raise(at, reward_,
                                                                    engine::Color::White(), icon);
  }
  Owner().SetActive(false);
}

}  // namespace ResourcesCode
