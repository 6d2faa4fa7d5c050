#pragma once

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A curve of keys (time, value, incoming and outgoing tangent) kept sorted by time. Between two
// keys it is the cubic Hermite spline through them with those tangents; before the first key and
// after the last it holds their value. No keys: 0 everywhere.
//
// JSON form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]} or the
// bare list; tangents are optional (0).
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::span<const Key> keys);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  void SetKeys(std::span<const Key> keys);
  void AddKey(const Key& key);
  std::span<const Key> Keys() const { return keys_; }
  float Evaluate(float t) const;

  // Reads the JSON form; on failure `out` is untouched and `error` says what is wrong.
  static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
