/*
 * Checks that equal seeds give equal sequences and that results stay inside their ranges, by
 * drawing many values from fixed seeds so that each run is repeatable.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace {

TEST(Random, SameSeedSameSequence) {
  engine::Random a(42);
  engine::Random b(42);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a.NextUInt(), b.NextUInt());
  }
}

TEST(Random, RangesFollowTheEngineRules) {
  engine::Random random(7);
  bool sawLow = false;
  for (int i = 0; i < 20000; ++i) {
    const int n = random.Range(2, 5);
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 5);  // the upper bound is excluded
    sawLow = sawLow || n == 2;
    const float f = random.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-5f);
    ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-5f);
  }
  EXPECT_TRUE(sawLow);
  // An empty or reversed range gives back its lower bound.
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(5, 1), 5);
  // The width of this range does not fit in a signed 32-bit int, so computing it as one would
  // overflow.
  EXPECT_EQ(random.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, IntegerRangeReachesEveryValue) {
  engine::Random random(3);
  int seen[4] = {};
  for (int i = 0; i < 4000; ++i) {
    ++seen[random.Range(0, 4)];
  }
  for (int count : seen) {
    // An even spread gives about 1000 each; 800 leaves room for chance.
    EXPECT_GT(count, 800);
  }
}

}  // namespace
