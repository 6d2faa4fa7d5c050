/*
 * Turns linear progress into eased progress with stateless formulas, and converts eases to and
 * from their names. Evaluate settles both ends itself, then hands the open range to the helper for
 * that family of curves. The in-out curves squeeze an "in" curve into the first half and an "out"
 * curve into the second, meeting at 0.5.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Indexed by the value of Ease, so the order must match the enum. An ease added without a name
// still compiles and gets an empty one.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
    "Linear",       "InSine",   "OutSine",   "InOutSine",   "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic",  "OutCubic",  "InOutCubic",  "InExpo",    "OutExpo",
    "InOutExpo",    "InBack",   "OutBack",   "InOutBack",   "InElastic", "OutElastic",
    "InOutElastic", "InBounce", "OutBounce", "InOutBounce", "Flash"};

// Four parabolas that meet at 1. As n is d squared, the first reaches 1 at t = 1 / d; the others
// dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) {
    return n * t * t;
  }
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t, float period) {
  // The formula leaves a small remainder at t = 0, so the ends are set outright. The in-out curve
  // needs this too: it calls with exactly 0 in mid-tween.
  if (t <= 0 || t >= 1) {
    return t <= 0 ? 0.0f : 1.0f;
  }
  // A quarter period of shift puts the sine at its peak when t = 1, so the curve arrives at 1.
  const float s = period / 4;
  const float u = t - 1;
  return -(std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / period));
}

// InElastic mirrored in time and value. With period 0.3, t = 0.15 gives 2^-1.5 + 1, about 1.35:
// the first overshoot.
float OutElastic(float t, float period) {
  if (t <= 0 || t >= 1) {
    return t <= 0 ? 0.0f : 1.0f;
  }
  const float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

// Negative until t = s / (s + 1), about 0.63 for s = 1.70158; at t = 0.5 it gives about -0.088.
float InBack(float t, float s) {
  return t * t * ((s + 1) * t - s);
}

float OutBack(float t, float s) {
  const float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

// kFlashRamps straight ramps, alternately up and down; an odd count ends at 1.
float Flash(float t) {
  const float scaled = t * static_cast<float>(Easing::kFlashRamps);
  int ramp = static_cast<int>(scaled);
  if (ramp >= Easing::kFlashRamps) {
    ramp = Easing::kFlashRamps - 1;
  }
  const float local = scaled - static_cast<float>(ramp);
  // t = 0.4 gives scaled 1.2: ramp 1 runs down, so the result is 1 - 0.2 = 0.8.
  return ramp % 2 == 0 ? local : 1 - local;
}

float EvaluateSmooth(Ease ease, float t) {
  switch (ease) {
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    // Evaluate sends every ease it does not list here, so one without a case plays as linear.
    default:
      return t;
  }
}

float EvaluateExpo(Ease ease, float t) {
  // Powers of two never reach 0: without this, InExpo would start at 2^-10, about 0.001.
  if (t <= 0 || t >= 1) {
    return t <= 0 ? 0.0f : 1.0f;
  }
  switch (ease) {
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    default:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
  }
}

float EvaluateOvershoot(Ease ease, float t) {
  constexpr float s = Easing::kBackOvershoot;
  constexpr float sInOut = s * 1.525f;
  constexpr float p = Easing::kElasticPeriod;
  constexpr float pInOut = p * 1.5f;
  switch (ease) {
    case Ease::InBack:
      return InBack(t, s);
    case Ease::OutBack:
      return OutBack(t, s);
    case Ease::InOutBack:
      return t < 0.5f ? InBack(2 * t, sInOut) / 2 : (OutBack(2 * t - 1, sInOut) + 1) / 2;
    case Ease::InElastic:
      return InElastic(t, p);
    case Ease::OutElastic:
      return OutElastic(t, p);
    case Ease::InOutElastic:
      return t < 0.5f ? InElastic(2 * t, pInOut) / 2 : (OutElastic(2 * t - 1, pInOut) + 1) / 2;
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // At t = 0.25 this is (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    default:
      return t;
  }
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  if (t <= 0) {
    return 0;
  }
  if (t >= 1) {
    return 1;
  }
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
      return EvaluateExpo(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
      return EvaluateOvershoot(ease, t);
    case Ease::Flash:
      return Flash(t);
    default:
      return EvaluateSmooth(ease, t);
  }
}

std::string_view Easing::Name(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  // Ease::Count and values outside the enum read as "Unknown".
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

// Matches the exact spelling, case included. `out` is untouched on failure, so a default put there
// beforehand survives.
bool Easing::Parse(std::string_view name, Ease& out) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
