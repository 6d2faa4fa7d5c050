#include <gtest/gtest.h>

#include "engine/core/Channel.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameSystem.h"

// Tests never write to the terminal through the engine log unless they fail: every line is kept
// in memory by the suites that look at it, and dropped otherwise. A handler left on a channel by
// a destroyed object, and two frame systems that claim one place, are faults wherever they show,
// so those lines fail the running test.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  engine::Log::SetWatch([](engine::LogLevel, std::string_view line) {
    if (line.find(engine::ChannelBase::kDroppedHandlerNote) != std::string_view::npos ||
        line.find(engine::FrameSystem::kTakenPlaceNote) != std::string_view::npos) {
      ADD_FAILURE() << line;
    }
  });
  return RUN_ALL_TESTS();
}
