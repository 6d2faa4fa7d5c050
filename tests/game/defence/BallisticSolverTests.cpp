/*
 * Checks the maths that aims a shell at a moving target, first through the arc solver and then
 * through the quadratic solver beneath such sums. Solve gathers the success flag and the four
 * outputs into one Shot, and the tests compare that record with the equations of motion. Two
 * parameterised suites send reachable and unreachable targets through one test body each. The
 * speed given to the solver counts in x and z alone; y is height, and gravity shapes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "game/defence/BallisticSolver.h"

namespace {

using Tower::BallisticSolver;

// The members start at zero, so after a failed solve a non-zero value can only have come from the
// solver.
struct Shot {
  bool solved = false;
  glm::vec3 fireVelocity{0};
  float gravity = 0;
  glm::vec3 impact{0};
  double time = 0;
};

// The speed is the shell's horizontal speed, not its full muzzle speed: the upward part of
// fireVelocity comes on top of it. The peak is added to the higher of the two ends.
Shot Solve(glm::vec3 start, float speed, glm::vec3 target, glm::vec3 velocity, float peak = 5) {
  Shot shot;
  shot.solved = BallisticSolver::Solve_ballistic_arc_lateral(start, speed, target, velocity, peak,
                                                             shot.fireVelocity, shot.gravity,
                                                             shot.impact, shot.time);
  return shot;
}

float Horizontal(glm::vec3 v) {
  return std::hypot(v.x, v.z);
}

TEST(BallisticSolverTests, StillTargetIsHitWhereItStands) {
  const Shot shot = Solve({0, 1, 0}, 10, {6, 0, 8}, {0, 0, 0});
  ASSERT_TRUE(shot.solved);
  EXPECT_NEAR(shot.time, 1.0, 1e-9);  // 10 units at 10 a second
  EXPECT_FLOAT_EQ(shot.impact.x, 6);
  EXPECT_FLOAT_EQ(shot.impact.y, 0);
  EXPECT_FLOAT_EQ(shot.impact.z, 8);
  EXPECT_NEAR(shot.fireVelocity.x, 6, 1e-5);
  EXPECT_NEAR(shot.fireVelocity.z, 8, 1e-5);
}

// The arc starts at the muzzle, peaks arcPeak above the higher end at half time, ends on the
// impact point.
TEST(BallisticSolverTests, ArcPeaksAboveTheHigherEndAtHalfTime) {
  // The higher end is 3, so half time must give 3 + 5 = 8. The flight lasts 1 second, which fixes
  // gravity at 48 and the upward speed at 22: 3 + 11 - 6 = 8 at 0.5, and 3 + 22 - 24 = 1 at the
  // end.
  const Shot shot = Solve({0, 3, 0}, 10, {10, 1, 0}, {0, 0, 0}, 5);
  ASSERT_TRUE(shot.solved);
  const auto height = [&](double t) {
    // Gravity comes back as a positive magnitude, hence the minus.
    return 3 + shot.fireVelocity.y * t - 0.5 * shot.gravity * t * t;
  };
  EXPECT_NEAR(height(shot.time / 2), 8, 1e-4);
  EXPECT_NEAR(height(shot.time), 1, 1e-4);
}

struct MovingCase {
  const char* name;
  glm::vec3 target;
  glm::vec3 velocity;
  double expectedTime;  // < 0: only checked for consistency
};

class MovingTargetTests : public testing::TestWithParam<MovingCase> {};

// The shell covers the horizontal way to the impact point at its own speed in the same time the
// target needs to walk there.
TEST_P(MovingTargetTests, ShellAndTargetMeet) {
  const MovingCase& c = GetParam();
  const glm::vec3 start{0, 1, 0};
  const Shot shot = Solve(start, 10, c.target, c.velocity);
  ASSERT_TRUE(shot.solved);
  // The comparison below takes in y as well, so the climbing target must be met at its new height,
  // not at the one it started from.
  const glm::vec3 walked = c.target + c.velocity * static_cast<float>(shot.time);
  EXPECT_NEAR(glm::distance(walked, shot.impact), 0, 1e-4);
  EXPECT_NEAR(Horizontal(shot.impact - start), 10 * shot.time, 1e-3);
  EXPECT_NEAR(Horizontal(shot.fireVelocity), 10, 1e-4);
  if (c.expectedTime >= 0) {
    EXPECT_NEAR(shot.time, c.expectedTime, 1e-6);
  }
}

// The time t solves |offset + velocity * t| = 10 * t in the horizontal plane. Across gives 100 +
// 9t² = 100t², and Toward closes 20 units at 10 + 5 a second. At equal speeds the t² term cancels
// and leaves a linear equation; at 9.9999 its factor is only about 0.002, where a careless
// division would lose precision.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovingTargetTests,
    testing::Values(MovingCase{"Across", {0, 0, 10}, {3, 0, 0}, std::sqrt(100.0 / 91.0)},
                    MovingCase{"Toward", {20, 0, 0}, {-5, 0, 0}, 20.0 / 15.0},
                    MovingCase{"Away", {20, 0, 0}, {5, 0, 0}, 20.0 / 5.0},
                    MovingCase{"AsFastTowardTheGun", {20, 0, 0}, {-10, 0, 0}, 1.0},
                    MovingCase{"NearlyAsFastTowardTheGun", {3, 0, 4}, {0, 0, -9.9999f}, -1},
                    MovingCase{"Climbing", {6, 0, 8}, {1, 0.5f, -2}, -1}),
    [](const testing::TestParamInfo<MovingCase>& param) { return param.param.name; });

struct UnreachableCase {
  const char* name;
  glm::vec3 target;
  glm::vec3 velocity;
};

class UnreachableTargetTests : public testing::TestWithParam<UnreachableCase> {};

TEST_P(UnreachableTargetTests, NoSolutionLeavesOutputsZero) {
  const UnreachableCase& c = GetParam();
  const Shot shot = Solve({0, 1, 0}, 10, c.target, c.velocity);
  EXPECT_FALSE(shot.solved);
  EXPECT_EQ(shot.fireVelocity, glm::vec3(0));
  EXPECT_EQ(shot.impact, glm::vec3(0));
  EXPECT_EQ(shot.gravity, 0);
}

// From 10 units off, a target leaving at 12 a second widens the gap and one leaving at 10 keeps
// it. The last target lies straight below the start, so there is no horizontal way to cover and no
// usable flight time.
INSTANTIATE_TEST_SUITE_P(Cases, UnreachableTargetTests,
                         testing::Values(UnreachableCase{"FasterAway", {10, 0, 0}, {12, 0, 0}},
                                         UnreachableCase{"AsFastAway", {10, 0, 0}, {10, 0, 0}},
                                         UnreachableCase{"AtTheMuzzle", {0, 0, 0}, {0, 0, 0}}),
                         [](const testing::TestParamInfo<UnreachableCase>& param) {
                           // GoogleTest puts this into the test's name, so names must be unique in
                           // the suite and free of spaces and punctuation.
                           return param.param.name;
                         });

TEST(BallisticSolverTests, QuadricRootsInOrderAndNaNWhenMissing) {
  double s0 = 0;
  double s1 = 0;
  // The factors run from x² down to the constant. Both outputs are reused from call to call and
  // still hold the previous roots, so the NaN checks also prove that a missing root overwrites the
  // old value.
  EXPECT_EQ(BallisticSolver::SolveQuadric(1, -3, 2, s0, s1), 2);
  EXPECT_DOUBLE_EQ(s0, 1);
  EXPECT_DOUBLE_EQ(s1, 2);
  EXPECT_EQ(BallisticSolver::SolveQuadric(1, -2, 1, s0, s1), 1);
  EXPECT_DOUBLE_EQ(s0, 1);
  EXPECT_TRUE(std::isnan(s1));
  EXPECT_EQ(BallisticSolver::SolveQuadric(1, 0, 1, s0, s1), 0);
  EXPECT_TRUE(std::isnan(s0));
  // With no x² term the equation is 2x - 4 = 0, which has to be solved as a linear one instead of
  // dividing by zero.
  EXPECT_EQ(BallisticSolver::SolveQuadric(0, 2, -4, s0, s1), 1);
  EXPECT_DOUBLE_EQ(s0, 2);
}

// Near-equal roots and a tiny leading factor: the root from the product keeps its digits where
// the textbook sqrt(D) - p would lose them.
TEST(BallisticSolverTests, SmallRootKeepsItsDigits) {
  double s0 = 0;
  double s1 = 0;
  const double c0 = 1e-7;
  ASSERT_EQ(BallisticSolver::SolveQuadric(c0, -2, 1, s0, s1), 2);
  // The roots are about 0.5 and 2e7. Subtracting two numbers near 1e7 leaves an error of roughly
  // 1e-9 in the small root, which would pass the next check but not this residual.
  EXPECT_NEAR(c0 * s0 * s0 - 2 * s0 + 1, 0, 1e-12);
  EXPECT_NEAR(s0, 0.5, 1e-7);
}

}  // namespace
