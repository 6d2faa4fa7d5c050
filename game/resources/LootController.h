#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/resources/LootType.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
namespace Common {
class PlayerStorage;
}

namespace ResourcesCode {

// A loot object in the world. A loot box bursts into four coins of a quarter of its value each
// when the hero touches it; its id then joins the save game's past events and the box is gone
// from every later level of that save game. An opened box only hides: a new save game (after a
// fall) finds it again.
class LootController : public engine::Component {
 public:
  static constexpr float kOpenTime = 0.3f;
  static constexpr float kShrinkTime = 1.0f;

  LootType lootType = LootType::LootBox;
  int lootID = 0;
  int rewardValue = 0;
  Common::PlayerStorage* playerStorageSO = nullptr;
  engine::Ref<engine::SceneObject> lootBody;
  engine::Ref<engine::Animator> lootAnimator;
  engine::Ref<engine::Collider> lootCollider;

  LootController();

  void InitReward(int reward) { rewardValue = reward; }
  void LevelStartReaction();
  void HideLoot();
  bool InProcess() const { return inProcess_; }
  bool Hidden() const { return hidden_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void OpenBox();
  void BurstIntoCoins();
  bool Consumed() const;
  void Show();

  int openBoxKey_ = 0;
  bool inProcess_ = false;
  bool hidden_ = false;
};

}  // namespace ResourcesCode
