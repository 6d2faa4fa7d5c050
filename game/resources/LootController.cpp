/*
 * Runs a loot object from touch to disappearance. For a box, the hero's touch starts a hop, the
 * hop's end pays out and starts the shrink, and the shrink's end hides the box. Two flags guard
 * the sequence: `inProcess_` blocks a second touch while it runs, `hidden_` blocks touches
 * afterwards. At level start the save game's past events decide whether a box is hidden or shown
 * again.
 */
#include "game/resources/LootController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Player.h"
#include "game/core/Tags.h"
#include "game/effects/VibrationController.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/resources/RewardController.h"

namespace ResourcesCode {

using Common::GameManager;

LootController::LootController() : openBoxKey_(engine::Animator::StringToHash("OpenBox")) {}

void LootController::OnEnable() {
  GameManager::LevelStartAction.Subscribe<&LootController::LevelStartReaction>(this);
  if (lootType == LootType::Coin) {
    if (engine::SceneObject* body = lootBody.Get()) {
      // A full turn each second, repeated without end. FastBeyond360 is needed because 360 degrees
      // would otherwise count as no rotation, and linear easing avoids a visible pause between
      // turns.
      GetScene()
          .Service<engine::TweenManager>()
          .LocalRotate(*body, {0, 360, 0}, 1, engine::RotateMode::FastBeyond360)
          .SetEase(engine::Ease::Linear)
          .SetLoops(-1);
    }
  }
  if (Started()) {
    LevelStartReaction();  // its tile opened during the game
  }
}

void LootController::OnDisable() {
  GameManager::LevelStartAction.Unsubscribe<&LootController::LevelStartReaction>(this);
}

bool LootController::Consumed() const {
  // Without a storage nothing can be looked up, so the box counts as unopened.
  if (playerStorageSO == nullptr) {
    return false;
  }
  const std::vector<int>& past = playerStorageSO->ConcretePlayer().PastEvents();
  return std::find(past.begin(), past.end(), lootID) != past.end();
}

void LootController::LevelStartReaction() {
  if (lootType != LootType::LootBox) {
    return;
  }
  if (Consumed()) {
    HideLoot();
  } else if (hidden_) {
    // Reached by a box hidden earlier whose id is not among the current player's past events.
    Show();
  }
}

void LootController::Show() {
  hidden_ = false;
  inProcess_ = false;
  if (engine::SceneObject* body = lootBody.Get()) {
    // The shrink leaves the body at scale 0, so any running tween is ended first and the scale is
    // put back to 1 before the body is shown.
    GetScene().Service<engine::TweenManager>().Kill(*body);
    body->SetLocalScale({1, 1, 1});
    body->SetActive(true);
  }
  if (engine::Collider* collider = lootCollider.Get()) {
    collider->SetEnabled(true);
  }
}

void LootController::OnTriggerEnter(engine::Collider& other) {
  if (inProcess_ || hidden_ || !other.Owner().CompareTag(Common::Tags::Player)) {
    return;
  }
  // Set before opening, so a further trigger contact cannot pay twice. Loot other than a box only
  // gets this flag.
  inProcess_ = true;
  if (lootType == LootType::LootBox) {
    OpenBox();
  }
}

void LootController::OpenBox() {
  if (engine::Animator* animator = lootAnimator.Get()) {
    animator->SetTrigger(openBoxKey_);
  }
  engine::SceneObject* body = lootBody.Get();
  // With no body there is nothing to animate, so the payout and the hiding happen at once.
  if (body == nullptr) {
    BurstIntoCoins();
    HideLoot();
    return;
  }
  // The jump's target is the body's own position, so it hops in place. Coins burst after 0.3 s and
  // the box hides after another 1 s, 1.3 s from the touch.
  GetScene()
      .Service<engine::TweenManager>()
      .Jump(*body, body->Position(), 1, 1, kOpenTime)
      .OnComplete([this] {
        BurstIntoCoins();
        if (engine::SceneObject* shrinking = lootBody.Get()) {
          GetScene()
              .Service<engine::TweenManager>()
              .Scale(*shrinking, 0, kShrinkTime)
              .SetEase(engine::Ease::InBack)
              .OnComplete([this] { HideLoot(); });
        }
      });
}

void LootController::BurstIntoCoins() {
  // The id is recorded at the payout, before the shrink ends, so Consumed() is already true while
  // the box is still visible.
  if (playerStorageSO != nullptr) {
    playerStorageSO->ConcretePlayer().CloseEvent(lootID);
  }
  Effects::VibrationController::Vibrate(Effects::VibrationController::kBookingPulseMs);
  const glm::vec3 p = Owner().Position();
  const glm::vec3 f = Owner().Forward();
  const glm::vec3 r = Owner().Right();
  // Whole-number division: a value of 20 raises four rewards of 5. For a box at the origin facing
  // +Z with +X to its right, they appear at (1,0,2), (2,0,0), (-2,0,0) and (-1,0,2).
  const int each = rewardValue / 4;
  for (const glm::vec3& at : {p + 2.0f * f + r, p + 2.0f * r, p - 2.0f * r, p + 2.0f * f - r}) {
    RewardController::PlayRewardAction.Raise(at, each);
  }
}

void LootController::HideLoot() {
  hidden_ = true;
  inProcess_ = false;
  if (engine::SceneObject* body = lootBody.Get()) {
    body->SetActive(false);
  }
  if (engine::Collider* collider = lootCollider.Get()) {
    collider->SetEnabled(false);
  }
}

}  // namespace ResourcesCode
