/*
 * Fills a pool of inactive coins at creation and launches one for each reward request it can
 * serve. An inactive object counts as idle, so no separate list of free coins is kept: StartReward
 * activates a coin and its pickup deactivates it again.
 */
#include "game/resources/RewardController.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/resources/RewardCoinObject.h"

namespace ResourcesCode {

void RewardController::Awake() {
  coinsPool_.clear();
  engine::SceneObject* parent = coinParent ? coinParent.Get() : &Owner();
  for (int i = 0; i <= startCountPool; ++i) {
    engine::SceneObject* coin = GetScene().Instantiate(coinTemplate, parent);
    RewardCoinObject* reward = coin != nullptr ? coin->GetComponent<RewardCoinObject>() : nullptr;
    // A template without the coin component fails on each attempt, so the loop ends after one
    // error and removes the useless object.
    if (reward == nullptr) {
      engine::Log::Error("Reward coins: the template " + coinTemplate + " makes no reward coin");
      if (coin != nullptr) {
        GetScene().Destroy(*coin);
      }
      return;
    }
    coin->SetActive(false);
    coinsPool_.emplace_back(reward);
  }
}

void RewardController::OnEnable() {
  PlayRewardAction.Subscribe<&RewardController::PlayReward>(this);
}

void RewardController::OnDisable() {
  PlayRewardAction.Unsubscribe<&RewardController::PlayReward>(this);
}

void RewardController::PlayReward(glm::vec3 position, int reward) {
  for (const auto& ref : coinsPool_) {
    RewardCoinObject* coin = ref.Get();
    // A reference may have become null if its coin was destroyed, so such entries are skipped.
    if (coin != nullptr && !coin->Owner().ActiveSelf()) {
      coin->StartReward(reward, position);
      return;
    }
  }
}

}  // namespace ResourcesCode
