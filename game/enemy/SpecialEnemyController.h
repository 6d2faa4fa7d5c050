#pragma once

#include "game/enemy/EnemyController.h"

namespace Common {
class PlayerStorage;
}

namespace Enemy {

// A guard standing on its tile instead of being spawned: it fights only the hero (when he comes
// within playerDetectDistance), pays its reward once per save game and stays beaten afterwards
// (its id joins the save game's past events). It registers with the world at level start, or
// when its tile opens later; a beaten guard only hides, so the next game's island has it again.
class SpecialEnemyController : public EnemyController {
 public:
  Common::PlayerStorage* playerStorageSO = nullptr;
  int enemyID = 0;
  // The guard's visible parts, hidden while it is beaten.
  engine::Ref<engine::SceneObject> body;

  void LevelStartReaction();
  bool Beaten() const { return beaten_; }

  void SelectTarget() override;
  void Attack() override;
  bool CanAttack() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void IssueAnAward() override;
  void AnimatorRaiseReaction() override;
  void Vanish() override;

 private:
  bool PastEvent() const;
  void Show(bool shown);

  bool beaten_ = false;
};

}  // namespace Enemy
