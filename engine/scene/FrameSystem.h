#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace engine {

class Time;

// Where a FrameSystem runs in the frame.
enum class FramePhase {
  PhysicsStep,   // in each physics step, after the components' FixedUpdate (trigger contacts)
  AfterPhysics,  // after the physics steps, before the per-frame steps (navigation agents)
  Tweens,        // after the timed routines, before the late per-frame steps
  Count
};

// A system's place: its phase, and its rank within the phase (lower runs first). The scene runs
// the systems of a phase by rank, whenever each was made, and takes one system per place.
struct FramePlace {
  FramePhase phase;
  int rank;

  constexpr bool operator==(const FramePlace&) const = default;
};

// The places of the engine's systems, in frame order. A new system takes a place of its own here.
namespace FramePlaces {
inline constexpr FramePlace kTriggerContacts{FramePhase::PhysicsStep, 0};  // PhysicsWorld
inline constexpr FramePlace kNavigation{FramePhase::AfterPhysics, 0};      // NavWorld
inline constexpr FramePlace kTweens{FramePhase::Tweens, 0};                // TweenManager
// AnimatorSystem: after the tweens, so an animator sees what they moved this frame.
inline constexpr FramePlace kAnimators{FramePhase::Tweens, 1};
// ParticleWorld: last, after the tween completions and animation events that play bursts.
inline constexpr FramePlace kParticles{FramePhase::Tweens, 2};

inline constexpr FramePlace kAll[] = {kTriggerContacts, kNavigation, kTweens, kAnimators,
                                      kParticles};

constexpr bool AllDistinct() {
  for (size_t i = 0; i < std::size(kAll); ++i) {
    for (size_t j = i + 1; j < std::size(kAll); ++j) {
      if (kAll[i] == kAll[j]) {
        return false;
      }
    }
  }
  return true;
}
static_assert(AllDistinct(), "two engine systems claim the same place in the frame");
}  // namespace FramePlaces

// A service the scene steps once per frame at the place it declares (see Scene::Step).
class FrameSystem {
 public:
  // Part of the error line the scene writes when a system claims a taken place; the test
  // program fails any test in which it appears.
  static constexpr std::string_view kTakenPlaceNote = "claims the frame place of";

  explicit constexpr FrameSystem(FramePlace place) : place_(place) {}
  virtual ~FrameSystem() = default;
  FrameSystem(const FrameSystem&) = delete;
  FrameSystem& operator=(const FrameSystem&) = delete;

  virtual void StepFrame(const Time& time) = 0;
  FramePlace Place() const { return place_; }

 private:
  FramePlace place_;
};

}  // namespace engine
