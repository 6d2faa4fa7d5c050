#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/resources/RewardTuning.h"

namespace ResourcesCode {

class RewardCoinObject;

// Drops reward coins that chase the hero and pay on contact. The coins are made ahead when the
// controller is created (startCountPool + 1 of them, from the coin template) and reused; the
// pool never grows, so a request finding no idle coin is dropped.
class RewardController : public engine::Component, public RewardTuning {
 public:
  // One reward coin worth `value` coins at a world position.
  static inline engine::Channel<glm::vec3, int> PlayRewardAction;

  std::string coinTemplate;  // the template every coin is made from
  engine::Ref<engine::SceneObject> coinParent;

  void PlayReward(glm::vec3 position, int reward);
  const std::vector<engine::Ref<RewardCoinObject>>& CoinsPool() const { return coinsPool_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<RewardCoinObject>> coinsPool_;
};

}  // namespace ResourcesCode
