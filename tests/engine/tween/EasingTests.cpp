/*
 * Checks the easing functions at both ends, outside the range, at chosen points in between, and by
 * name. Two of the tests loop from 0 to Ease::Count, so a new ease is covered without a change
 * here as long as the values have no gaps and Count stays last.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

namespace {

using engine::Ease;
using engine::Easing;

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Easing::Name(ease)));
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0), 0);
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1), 1);
    // Outside the range it clamps.
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, -0.5f), 0);
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.5f), 1);
  }
}

// One expected sample of a curve. InOut values follow from the In form: InOutQuad at 0.25 is half
// of InQuad at 0.5, so 0.25 / 2 = 0.125.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from the usual ease formulas (Back overshoot 1.70158, Elastic
// period 0.3, InOut forms as the two halves of In and Out).
constexpr EasePoint kPoints[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.5f, 0.5f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.5f, 0.5f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.5f, 0.5f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    // Flash: up, back down, up again in three equal ramps.
    {Ease::Flash, 0.5f, 0.5f},
    {Ease::Flash, 1.0f / 3, 1.0f},
    {Ease::Flash, 2.0f / 3, 0.0f},
    {Ease::Flash, 0.25f, 0.75f},
};

TEST(Easing, MatchesTheCurveInBetween) {
  for (const EasePoint& point : kPoints) {
    SCOPED_TRACE(std::string(Easing::Name(point.ease)) + " at " + std::to_string(point.t));
    // The tolerance leaves room for the rounded table values and for float error in the curve.
    EXPECT_NEAR(Easing::Evaluate(point.ease, point.t), point.expected, 2e-5f);
  }
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    const auto ease = static_cast<Ease>(i);
    // Starts as Linear, so for Linear itself only the returned true shows that the name was
    // parsed.
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(Easing::Parse(Easing::Name(ease), parsed));
    EXPECT_EQ(parsed, ease);
  }
  // A value other than Linear, so that a refused name which still reset the output would be
  // noticed.
  Ease untouched = Ease::InBack;
  EXPECT_FALSE(Easing::Parse("outquad", untouched));
  EXPECT_EQ(untouched, Ease::InBack);
}

}  // namespace
