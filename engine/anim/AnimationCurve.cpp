/*
 * Builds and samples time-sorted keyframe curves. SetKeys and AddKey keep keys_ in time order,
 * which the binary search in Evaluate relies on; Evaluate picks the two keys around a time and
 * hands them to Hermite for the value in between. FromJson fills a temporary list and passes it on
 * through SetKeys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool ByTime(const AnimationCurve::Key& a, const AnimationCurve::Key& b) {
  return a.time < b.time;
}

float Hermite(const AnimationCurve::Key& a, const AnimationCurve::Key& b, float t) {
  const float span = b.time - a.time;
  if (span <= 0) {
    return b.value;
  }
  // Tangents are value per unit of time, so they are scaled by the span to suit s, which runs from
  // 0 to 1. With flat tangents, values 0 and 10 and s = 0.25, the result is 1.5625.
  const float m0 = a.outTangent * span;
  const float m1 = b.inTangent * span;
  if (!std::isfinite(m0) || !std::isfinite(m1)) {
    return a.value;  // a stepped key holds its value up to the next
  }
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * m1;
}

bool ReadNumber(const nlohmann::json& key, const char* name, bool required, float& out) {
  if (!key.contains(name)) {
    // An absent optional field leaves `out` as it was, which for FromJson is the Key default.
    return !required;
  }
  if (!key[name].is_number()) {
    return false;
  }
  out = key[name].get<float>();
  return true;
}

}  // namespace

AnimationCurve::AnimationCurve(std::span<const Key> keys) {
  SetKeys(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  const Key keys[] = {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
  return AnimationCurve(keys);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  const Key keys[] = {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
  return AnimationCurve(keys);
}

void AnimationCurve::SetKeys(std::span<const Key> keys) {
  keys_.assign(keys.begin(), keys.end());
  // Stable, so keys that share a time keep the order they were given in; AddKey likewise inserts
  // after its equals.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

void AnimationCurve::AddKey(const Key& key) {
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, ByTime), key);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) {
    return 0;
  }
  if (t <= keys_.front().time) {
    return keys_.front().value;
  }
  if (t >= keys_.back().time) {
    return keys_.back().value;
  }
  // The first key later than t, so next - 1 is the last key at or before it. With keys (0, 1), (1,
  // 1), (1, 5), (2, 5) the value jumps to 5 at t = 1.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), Key{t, 0, 0, 0}, ByTime);
  return Hermite(*(next - 1), *next, t);
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
  const nlohmann::json* list = &json;
  if (json.is_object()) {
    if (!json.contains("keys")) {
      error = "a curve needs \"keys\"";
      return false;
    }
    list = &json["keys"];
  }
  if (!list->is_array()) {
    error = "a curve's keys must be a list";
    return false;
  }
  std::vector<Key> keys(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& k = (*list)[i];
    const bool ok = k.is_object() && ReadNumber(k, "time", true, keys[i].time) &&
                    ReadNumber(k, "value", true, keys[i].value) &&
                    ReadNumber(k, "inTangent", false, keys[i].inTangent) &&
                    ReadNumber(k, "outTangent", false, keys[i].outTangent);
    if (!ok) {
      error = "curve key " + std::to_string(i) +
              " needs numeric \"time\" and \"value\" (tangents optional)";
      return false;
    }
  }
  out.SetKeys(keys);
  return true;
}

}  // namespace engine
