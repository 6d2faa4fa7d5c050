#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "engine/core/LiveSlots.h"

namespace {

using engine::LiveSlots;

// The free list gives a released slot out again first, so one slot can be reused billions of
// times in a long session: a 32-bit generation would wrap and a dead ticket would read alive.
TEST(LiveSlotsTest, GenerationsCountInSixtyFourBitsSoTheyNeverWrap) {
  EXPECT_TRUE((std::is_same_v<decltype(LiveSlots::Ticket::generation), uint64_t>));
  EXPECT_TRUE((std::is_same_v<decltype(LiveSlots::Generation(0)), uint64_t>));
}

TEST(LiveSlotsTest, AReleasedTicketStaysDeadThroughReuseOfItsSlot) {
  const LiveSlots::Ticket first = LiveSlots::Acquire();
  EXPECT_TRUE(LiveSlots::Alive(first.slot, first.generation));
  LiveSlots::Release(first.slot);
  for (int i = 0; i < 1000; ++i) {
    const LiveSlots::Ticket again = LiveSlots::Acquire();
    EXPECT_EQ(again.slot, first.slot);  // the same slot first: the case that wraps
    EXPECT_FALSE(LiveSlots::Alive(first.slot, first.generation));
    LiveSlots::Release(again.slot);
  }
}

}  // namespace
