#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class Animator;
class Scene;

// Steps the scene's enabled animators once a frame, at FramePlaces::kAnimators: in
// FramePhase::Tweens right after the tween engine, whichever was made first. Reach it as
// scene.Service<engine::AnimatorSystem>(); animators join it when enabled and leave when disabled.
// An animator enabled during the pass first moves next frame; one disabled or destroyed during the
// pass is skipped from then on.
class AnimatorSystem : public FrameSystem {
 public:
  static constexpr size_t kReserved = 256;

  explicit AnimatorSystem(Scene& scene);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t Count() const { return animators_.size() - holes_; }

  void StepFrame(const Time& time) override;

 private:
  Scene& scene_;
  std::vector<Animator*> animators_;
  size_t holes_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
