/*
 * Checks how a Gradient turns a time into a colour and how it treats bad input. Colour and alpha
 * come from separate key lists, each blended and clamped on its own, or stepped in fixed mode.
 * Most tests start from one shared three-colour gradient. The refusal tests evaluate again after
 * each failed call, because a refused change must leave the old keys in force.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Gradient.h"

namespace {

using engine::Color;
using engine::Gradient;

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Red at 0.2, green at 0.6, blue at 1 (given out of order); alpha 0 at 0, 1 at 0.5.
Gradient ThreeColours() {
  const Gradient::ColorKey colors[] = {
      {0.6f, {0, 1, 0, 1}}, {0.2f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}};
  const Gradient::AlphaKey alphas[] = {{0, 0}, {0.5f, 1}};
  Gradient gradient;
  EXPECT_TRUE(gradient.SetKeys(colors, alphas));
  return gradient;
}

TEST(Gradient, BlendsBetweenKeysAndClampsOutsideThem) {
  const Gradient gradient = ThreeColours();
  struct Case {
    float t;
    Color expected;
  };
  // At 0.4 the colour is halfway from red at 0.2 to green at 0.6, and alpha is 0.4 / 0.5 = 0.8. At
  // 0.9 blue has (0.9 - 0.6) / 0.4 = 0.75. The alpha of the colour keys plays no part.
  const Case cases[] = {
      {-1, {1, 0, 0, 0}},       // before everything: the first keys
      {0, {1, 0, 0, 0}},        // before the first colour key
      {0.2f, {1, 0, 0, 0.4f}},  // on a colour key
      {0.4f, {0.5f, 0.5f, 0, 0.8f}},
      {0.6f, {0, 1, 0, 1}},  // past the last alpha key
      {0.9f, {0, 0.25f, 0.75f, 1}},
      {1, {0, 0, 1, 1}},
      {2, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectColor(gradient.Evaluate(c.t), c.expected);
  }
}

TEST(Gradient, FixedModeTakesTheNextKey) {
  Gradient gradient = ThreeColours();
  gradient.SetMode(Gradient::Mode::Fixed);
  // The next colour key after 0.4 is green at 0.6, and the next alpha key is 1 at 0.5.
  ExpectColor(gradient.Evaluate(0.4f), {0, 1, 0, 1});
  ExpectColor(gradient.Evaluate(0.1f), {1, 0, 0, 1});
}

TEST(Gradient, RefusesEmptyOrOverlongKeyLists) {
  Gradient gradient = ThreeColours();
  const Gradient::ColorKey many[9] = {};
  // A valid alpha list, so each refusal below can only come from the colour keys.
  const Gradient::AlphaKey alpha[] = {{0, 1}};
  EXPECT_FALSE(gradient.SetKeys({}, alpha));
  EXPECT_FALSE(gradient.SetKeys(many, alpha));
  ExpectColor(gradient.Evaluate(0.4f), {0.5f, 0.5f, 0, 0.8f});  // unchanged
}

TEST(Gradient, ReadsJsonAndRefusesBrokenEntriesWithoutChangingAnything) {
  Gradient gradient;
  std::string error;
  ASSERT_TRUE(
      Gradient::FromJson(nlohmann::json::parse(R"({"colorKeys": [{"time": 0, "color": "#FF0000"},
                                                                         {"time": 1, "color": [0, 0, 1]}],
                                                          "alphaKeys": [{"time": 0, "alpha": 0.5}]})"),
                         gradient, error))
      << error;
  // Halfway from red to blue, with the single alpha key holding for every time.
  ExpectColor(gradient.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});

  // One fault per entry, in order: not an object, no colour keys, an empty list, an unreadable
  // colour, a missing time, a time given as text, an unknown mode.
  const char* broken[] = {
      R"([])",
      R"({"alphaKeys": []})",
      R"({"colorKeys": []})",
      R"({"colorKeys": [{"time": 0, "color": "red"}]})",
      R"({"colorKeys": [{"color": "#FFFFFF"}]})",
      R"({"colorKeys": [{"time": 0, "color": "#FFFFFF"}], "alphaKeys": [{"time": "0", "alpha": 1}]})",
      R"({"colorKeys": [{"time": 0, "color": "#FFFFFF"}], "mode": "stepped"})",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    // Cleared so that the message of an earlier entry cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(Gradient::FromJson(nlohmann::json::parse(text), gradient, error));
    EXPECT_FALSE(error.empty());
    ExpectColor(gradient.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});
  }
}

}  // namespace
