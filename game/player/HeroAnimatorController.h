#pragma once

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

namespace PlayerCode {

// Sits by the rider's animator and relays the attack clip's hit frame: the clip's "Attack" event
// calls Attack(), which raises AttackAction once per blow.
class HeroAnimatorController : public engine::Component {
 public:
  static inline engine::Channel<> AttackAction;
  // The clip event that marks the moment of the hit.
  static constexpr const char* kHitEvent = "Attack";

  // The rider's animator; the one on this object when not set.
  engine::Ref<engine::Animator> animator;

  void Attack() { AttackAction.Raise(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace PlayerCode
