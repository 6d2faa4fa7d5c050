#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>

#include "engine/core/Color.h"

namespace engine {

// A colour gradient over t in [0, 1]: colour keys give red, green and blue, alpha keys give the
// alpha, each with up to kMaxKeys keys kept sorted by time. Evaluation blends linearly between
// the two keys around t (or, in Fixed mode, takes the first key at or after t) and clamps to the
// first and last key outside them. A fixed size, so copying one never allocates.
//
// JSON form: {"mode": "blend" | "fixed" (optional, blend),
//             "colorKeys": [{"time": 0, "color": "#RRGGBB" or [r, g, b]}, ...],
//             "alphaKeys": [{"time": 0, "alpha": 1}, ...] (optional: opaque)}
class Gradient {
 public:
  static constexpr size_t kMaxKeys = 8;
  enum class Mode { Blend, Fixed };
  struct ColorKey {
    float time = 0;
    Color color;
  };
  struct AlphaKey {
    float time = 0;
    float alpha = 1;
  };

  // White and opaque everywhere.
  Gradient();
  // Two colours from t = 0 to t = 1 (alpha from the colours' alpha).
  Gradient(const Color& from, const Color& to);

  // Replaces the keys (times clamped to [0, 1], sorted). False, leaving the gradient as it was,
  // when a list is empty or longer than kMaxKeys.
  bool SetKeys(std::span<const ColorKey> colorKeys, std::span<const AlphaKey> alphaKeys);
  void SetMode(Mode mode) { mode_ = mode; }
  Mode GetMode() const { return mode_; }
  Color Evaluate(float t) const;

  std::span<const ColorKey> ColorKeys() const { return {colorKeys_.data(), colorCount_}; }
  std::span<const AlphaKey> AlphaKeys() const { return {alphaKeys_.data(), alphaCount_}; }

  // Reads the JSON form; on failure `out` is untouched and `error` says what is wrong.
  static bool FromJson(const nlohmann::json& json, Gradient& out, std::string& error);

 private:
  std::array<ColorKey, kMaxKeys> colorKeys_{};
  std::array<AlphaKey, kMaxKeys> alphaKeys_{};
  size_t colorCount_ = 0;
  size_t alphaCount_ = 0;
  Mode mode_ = Mode::Blend;
};

}  // namespace engine
