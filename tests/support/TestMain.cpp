#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Tests never write to the terminal through the engine log unless they fail: every line is kept
// in memory by the suites that look at it, and dropped otherwise.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return RUN_ALL_TESTS();
}
