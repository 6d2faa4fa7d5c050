/*
 * Holds a list of raw animator pointers that Add and Remove edit at once, except that a removal
 * during StepFrame only blanks its entry until the pass ends.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Scene& scene) : FrameSystem(FramePlaces::kAnimators), scene_(scene) {
  animators_.reserve(kReserved);
  scene_.AddSystem(*this);
}

AnimatorSystem::~AnimatorSystem() {
  scene_.RemoveSystem(*this);
}

void AnimatorSystem::Add(Animator* animator) {
  animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) {
    return;
  }
  if (stepping_) {
    *it = nullptr;  // the pass is walking the list: leave a hole
    ++holes_;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::StepFrame(const Time& time) {
  stepping_ = true;
  // Animators added during the pass land beyond this count and wait for the next frame. Indexing
  // keeps working when such an addition reallocates the vector, which would invalidate iterators.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators_[i]) {
      animator->Advance(animator->UnscaledTime() ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
  }
  stepping_ = false;
  if (holes_ > 0) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    holes_ = 0;
  }
}

}  // namespace engine
