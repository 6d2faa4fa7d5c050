#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/UtcText.h"

namespace {

using engine::UtcText;
using namespace std::chrono;

// 2026-01-01 09:30:00.750 UTC: the fraction of a second is dropped, never rounded up.
const UtcText::TimePoint kMorning =
    sys_days{year{2026} / January / day{1}} + hours{9} + minutes{30} + milliseconds{750};

TEST(UtcText, WritesTheSecondInBothForms) {
  EXPECT_EQ(UtcText::Compact(kMorning), "20260101T093000Z");
  EXPECT_EQ(UtcText::Extended(kMorning), "2026-01-01T09:30:00Z");
}

}  // namespace
