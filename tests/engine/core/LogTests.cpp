/*
 * Checks that a repeated warning is written once until the repeats are forgotten.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"

namespace {

TEST(LogTest, ARepeatedWarningIsWrittenOncePerRunWithTheGameTimeInFront) {
  engine::LogCapture log;
  for (int day = 0; day < 3; ++day) {
    // The time differs on each pass (361.25, 601.25, 841.25) but the text does not, so repeats are
    // matched on the message alone and the first time is the one shown.
    engine::Log::WarningOnce("no enemy template Lizard", 361.25 + day * 240);
    engine::Log::WarningOnce("store is read-only");
  }
  engine::Log::WarningOnce("no enemy template Orc", 900);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[game time 361.2 s] no enemy template Lizard",
                                                   "store is read-only",
                                                   "[game time 900.0 s] no enemy template Orc"}));

  engine::Log::ForgetRepeats();  // a new run
  engine::Log::WarningOnce("store is read-only");
  EXPECT_EQ(log.Count("store is read-only"), 2u);
}

}  // namespace
