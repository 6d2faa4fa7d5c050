#pragma once

#include <string_view>

namespace engine {

// Ease curves: map a tween's linear progress t in [0, 1] to eased progress. Every ease gives 0 at
// t = 0 and 1 at t = 1; Back and Elastic pass outside [0, 1] in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  // Runs to the end, snaps back to the start and runs to the end again: a blink.
  Flash,
  Count
};

class Easing {
 public:
  static constexpr Ease kDefault = Ease::OutQuad;
  static constexpr float kBackOvershoot = 1.70158f;
  static constexpr float kElasticPeriod = 0.3f;
  static constexpr int kFlashRamps = 3;

  static float Evaluate(Ease ease, float t);
  static std::string_view Name(Ease ease);
  // The ease of that name ("OutQuad", ...); false when there is none.
  static bool Parse(std::string_view name, Ease& out);
};

}  // namespace engine
