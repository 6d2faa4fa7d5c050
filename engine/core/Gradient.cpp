/*
 * Stores up to eight colour and eight alpha keys and samples them at a time t. SetKeys checks,
 * clamps and sorts the keys, and Evaluate relies on that order and on each list holding at least
 * one key. Colour and alpha are sampled separately with the same mode, so their keys need not
 * share times. FromJson parses into local arrays first and touches the output only once everything
 * has been read.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The caller must have checked that the keys fit in N. Entries past the returned count keep old
// values, so readers must go by the count.
template <typename Key, size_t N>
size_t StoreSorted(std::span<const Key> keys, std::array<Key, N>& out) {
  std::copy(keys.begin(), keys.end(), out.begin());
  // Clamping comes before sorting, so keys listed at 0 and then -1 both land on 0 and the stable
  // sort keeps them in list order.
  for (size_t i = 0; i < keys.size(); ++i) {
    out[i].time = std::clamp(out[i].time, 0.0f, 1.0f);
  }
  std::stable_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(keys.size()),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  return keys.size();
}

// Index of the first key at or after t, or count when t is past the last key.
template <typename Key>
size_t FirstAtOrAfter(const Key* keys, size_t count, float t) {
  size_t i = 0;
  while (i < count && keys[i].time < t) {
    ++i;
  }
  return i;
}

// Blend (or pick) the value of a key list at t; `value` reads a key's value.
template <typename Key, typename Value, typename Read>
Value Sample(const Key* keys, size_t count, float t, Gradient::Mode mode, Read value) {
  // With two keys at 0.5, t = 0.5 finds the first of them, while any t just above blends onward
  // from the second. This is how a gradient gets a hard step.
  const size_t next = FirstAtOrAfter(keys, count, t);
  if (next == count) {
    return value(keys[count - 1]);
  }
  // A t at or before the first key gives that key's value in both modes. In Fixed mode, keys at 0
  // and 0.5 give the value at 0.5 for t = 0.2.
  if (next == 0 || mode == Gradient::Mode::Fixed) {
    return value(keys[next]);
  }
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  const float span = b.time - a.time;
  // Here a.time < t <= b.time. Keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 / 0.4 = 0.25.
  const float f = span > 0 ? (t - a.time) / span : 1.0f;
  return value(a) + (value(b) - value(a)) * f;
}

// Has just the arithmetic Sample needs, and leaves out alpha because that comes from the alpha
// keys.
struct Rgb {
  float r, g, b;
  Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
  Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
  Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
};

bool ReadColor(const nlohmann::json& json, Color& out) {
  if (json.is_string()) {
    return Color::FromHex(json.get_ref<const std::string&>().c_str(), out);
  }
  if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
    // Three numbers leave alpha at 1. A fourth is stored with the key, but Evaluate does not read
    // it.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < json.size(); ++i) {
      if (!json[i].is_number()) {
        return false;
      }
      c[i] = json[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

// The contains test must come before the lookup, since operator[] on a const json requires the key
// to exist.
bool ReadTime(const nlohmann::json& key, float& time) {
  if (!key.is_object() || !key.contains("time") || !key["time"].is_number()) {
    return false;
  }
  time = key["time"].get<float>();
  return true;
}

// On failure the earlier keys may already be written while count is unchanged, so callers should
// pass scratch arrays.
bool ReadColorKeys(const nlohmann::json& list,
                   std::array<Gradient::ColorKey, Gradient::kMaxKeys>& keys, size_t& count,
                   std::string& error) {
  if (!list.is_array() || list.empty() || list.size() > Gradient::kMaxKeys) {
    error = "\"colorKeys\" must list 1 to 8 keys";
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& key = list[i];
    if (!ReadTime(key, keys[i].time) || !key.contains("color") ||
        !ReadColor(key["color"], keys[i].color)) {
      error = "colour key " + std::to_string(i) +
              " needs a numeric \"time\" and a \"color\" (\"#RRGGBB\" or [r, g, b])";
      return false;
    }
  }
  count = list.size();
  return true;
}

bool ReadAlphaKeys(const nlohmann::json& list,
                   std::array<Gradient::AlphaKey, Gradient::kMaxKeys>& keys, size_t& count,
                   std::string& error) {
  if (!list.is_array() || list.empty() || list.size() > Gradient::kMaxKeys) {
    error = "\"alphaKeys\" must list 1 to 8 keys";
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& key = list[i];
    if (!ReadTime(key, keys[i].time) || !key.contains("alpha") || !key["alpha"].is_number()) {
      error = "alpha key " + std::to_string(i) + " needs a numeric \"time\" and \"alpha\"";
      return false;
    }
    keys[i].alpha = key["alpha"].get<float>();
  }
  count = list.size();
  return true;
}

}  // namespace

Gradient::Gradient() : Gradient(Color::White(), Color::White()) {}

Gradient::Gradient(const Color& from, const Color& to) {
  const ColorKey colors[] = {{0, from}, {1, to}};
  // The alpha is copied into keys of its own, since Evaluate ignores the alpha of colour keys.
  const AlphaKey alphas[] = {{0, from.a}, {1, to.a}};
  SetKeys(colors, alphas);
}

bool Gradient::SetKeys(std::span<const ColorKey> colorKeys, std::span<const AlphaKey> alphaKeys) {
  // Both lists are checked before either is stored, so a refusal cannot leave new colours with old
  // alphas.
  if (colorKeys.empty() || alphaKeys.empty() || colorKeys.size() > kMaxKeys ||
      alphaKeys.size() > kMaxKeys) {
    return false;
  }
  colorCount_ = StoreSorted(colorKeys, colorKeys_);
  alphaCount_ = StoreSorted(alphaKeys, alphaKeys_);
  return true;
}

Color Gradient::Evaluate(float t) const {
  const Rgb rgb =
      Sample<ColorKey, Rgb>(colorKeys_.data(), colorCount_, t, mode_, [](const ColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
      });
  const float alpha = Sample<AlphaKey, float>(alphaKeys_.data(), alphaCount_, t, mode_,
                                              [](const AlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

bool Gradient::FromJson(const nlohmann::json& json, Gradient& out, std::string& error) {
  if (!json.is_object()) {
    error = "a gradient must be an object";
    return false;
  }
  Mode mode = Mode::Blend;
  if (json.contains("mode")) {
    const auto& m = json["mode"];
    if (!m.is_string() || (m != "blend" && m != "fixed")) {
      error = "\"mode\" must be \"blend\" or \"fixed\"";
      return false;
    }
    mode = m == "fixed" ? Mode::Fixed : Mode::Blend;
  }
  std::array<ColorKey, kMaxKeys> colors{};
  std::array<AlphaKey, kMaxKeys> alphas{};
  size_t colorCount = 0;
  // One key with alpha 1 makes every t opaque; ReadAlphaKeys overwrites it when the JSON has alpha
  // keys.
  size_t alphaCount = 1;
  alphas[0] = {0, 1};
  if (!json.contains("colorKeys")) {
    error = "a gradient needs \"colorKeys\"";
    return false;
  }
  if (!ReadColorKeys(json["colorKeys"], colors, colorCount, error)) {
    return false;
  }
  if (json.contains("alphaKeys") && !ReadAlphaKeys(json["alphaKeys"], alphas, alphaCount, error)) {
    return false;
  }
  // The readers have limited both counts to 1 to 8, so SetKeys cannot refuse here.
  out.SetKeys({colors.data(), colorCount}, {alphas.data(), alphaCount});
  out.mode_ = mode;
  return true;
}

}  // namespace engine
