/*
 * Checks AnimationCurve as a function of time: evaluation between, on and outside its keys,
 * sorting of added keys, and reading from JSON. Expected values can be worked out by hand from the
 * cubic Hermite formula.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"

namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, FollowsTheHermiteSplineBetweenKeysAndHoldsOutside) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    float t;
    float expected;
  };
  // Each key is time, value, incoming tangent, outgoing tangent. Halfway up, the spline gives 0.5
  // * 1 from the values plus 0.125 * 4 * 0.5 = 0.25 from the tangent, which is the 0.75 expected
  // below. The tangent is scaled by the 0.5 between the keys.
  const AnimationCurve::Key hop[] = {{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}};
  const Case cases[] = {
      {"flat tangents: smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"flat tangents: middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"line", AnimationCurve::Linear(0, 2, 2, 6), 0.5f, 3},
      {"on a key", AnimationCurve(hop), 0.5f, 1},
      {"rising side of a hop", AnimationCurve(hop), 0.25f, 0.75f},
      {"falling side mirrors it", AnimationCurve(hop), 0.75f, 0.75f},
      {"before the first key", AnimationCurve::Linear(1, 3, 2, 5), 0, 3},
      {"after the last key", AnimationCurve::Linear(1, 3, 2, 5), 9, 5},
      {"no keys", AnimationCurve(), 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
  }
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSorted) {
  AnimationCurve curve;
  curve.AddKey({1, 10, 0, 0});
  curve.AddKey({0, 0, 0, 0});
  curve.AddKey({0.5f, 5, 10, 10});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.Keys()[1].time, 0.5f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 5, 1e-6f);
}

TEST(AnimationCurve, ReadsJsonAndRefusesBrokenKeys) {
  AnimationCurve curve;
  std::string error;
  ASSERT_TRUE(AnimationCurve::FromJson(
      nlohmann::json::parse(
          R"({"keys": [{"time": 1, "value": 4}, {"time": 0, "value": 0, "outTangent": 0}]})"),
      curve, error))
      << error;
  // The keys come in reverse order and the later one has no tangents. A result of 2, half of 4,
  // shows they were sorted and that missing tangents count as flat.
  EXPECT_NEAR(curve.Evaluate(0.5f), 2, 1e-5f);
  // A bare array is accepted as well as an object with "keys", and the new key replaces the old
  // ones.
  ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"([{"time": 0, "value": 7}])"), curve,
                                       error));
  EXPECT_EQ(curve.Evaluate(3), 7);
  const char* broken[] = {R"({"points": []})", R"({"keys": {}})", R"([{"time": 0}])",
                          R"([{"time": 0, "value": 1, "inTangent": "steep"}])"};
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    // Emptied for each case, so a message left by the previous one can't satisfy the check.
    error.clear();
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), curve, error));
    EXPECT_FALSE(error.empty());
    // Still 7, from the last good read: a failed read leaves the curve as it was.
    EXPECT_EQ(curve.Evaluate(3), 7);
  }
}

}  // namespace
