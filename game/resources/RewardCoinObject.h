#pragma once

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/resources/RewardCoinTuning.h"

namespace engine {
class Collider;
}
namespace Common {
class DependencyContainer;
}

namespace ResourcesCode {

class ResourcesStorage;

// One pooled reward coin: it jumps out of its source, spins, waits `timeToHide` seconds, then
// chases the hero until his collider touches it and pays its value. A coin still out when a day
// starts is paid at once; one still out when the castle falls belongs to the lost game and goes
// back to the pool unpaid, as the enemies vanish without a reward.
class RewardCoinObject : public engine::Component, public RewardCoinTuning {
 public:
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  const ResourcesStorage* resourcesStorageSO = nullptr;
  glm::vec3 coinRotation{0, 360, 0};  // the rest of the tuning: RewardCoinTuning
  engine::Ref<engine::SceneObject> coinModel;
  engine::Ref<engine::Collider> coinCollider;

  void StartReward(int reward, glm::vec3 position);
  void PickUpReward();
  // Back to the pool without paying (the game it was won in is lost).
  void ClearReward();
  int Reward() const { return reward_; }
  bool Chasing() const { return chasing_; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine WaitToChase();
  void StopTweens();
  // Stops the coin's jump, spin, wait and chase; the caller then deactivates it (back to the pool).
  void Retire();
  engine::SceneObject* Hero() const;

  engine::Wait watToHide_;
  engine::RoutineHandle waitRoutine_;
  int reward_ = 0;
  float chaseSpeed_ = 0;
  bool chasing_ = false;
};

}  // namespace ResourcesCode
