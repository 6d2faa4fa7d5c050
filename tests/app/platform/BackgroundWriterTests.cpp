#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/platform/BackgroundWriter.h"

namespace {

// A disk that records what it was asked to write and can be held up (the first write waits
// until released) or made to fail.
struct FakeDisk {
  bool Write(const std::string& bytes, std::string& error) {
    std::unique_lock lock(mutex);
    writes.push_back(bytes);
    started.notify_all();
    released.wait(lock, [this] { return !holdFirst || writes.size() > 1 || open; });
    if (failing) {
      error = "disk full";
      return false;
    }
    return true;
  }
  void WaitForWrites(size_t count) {
    std::unique_lock lock(mutex);
    started.wait(lock, [&] { return writes.size() >= count; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    released.notify_all();
  }
  std::vector<std::string> Writes() {
    std::lock_guard lock(mutex);
    return writes;
  }

  std::mutex mutex;
  std::condition_variable started;
  std::condition_variable released;
  std::vector<std::string> writes;
  bool holdFirst = false;
  bool open = false;
  bool failing = false;
};

BackgroundWriter::WriteFunction To(FakeDisk& disk) {
  return [&disk](const std::string& bytes, std::string& error) { return disk.Write(bytes, error); };
}

// While one write is under way, the saves handed over meanwhile come down to the newest: the
// disk sees the first and the last, and waiting for the last covers the ones dropped.
TEST(BackgroundWriterTest, WritesOnlyTheNewestOfTheBytesWaitingMeanwhile) {
  FakeDisk disk;
  disk.holdFirst = true;
  BackgroundWriter writer(To(disk));
  writer.Start();
  std::string bytes = "save 0";
  writer.Queue(bytes);
  disk.WaitForWrites(1);
  uint64_t last = 0;
  for (int i = 1; i <= 5; ++i) {
    bytes = "save " + std::to_string(i);
    last = writer.Queue(bytes);
  }
  disk.Release();
  EXPECT_TRUE(writer.Wait(last));
  EXPECT_EQ(disk.Writes(), (std::vector<std::string>{"save 0", "save 5"}));
  EXPECT_TRUE(writer.TakeError().empty());
}

TEST(BackgroundWriterTest, AFailureIsToldOnceAndTheNextGoodWriteClearsIt) {
  FakeDisk disk;
  disk.failing = true;
  BackgroundWriter writer(To(disk));
  writer.Start();
  std::string bytes = "lost";
  EXPECT_FALSE(writer.Wait(writer.Queue(bytes)));
  EXPECT_EQ(writer.TakeError(), "disk full");
  EXPECT_TRUE(writer.TakeError().empty());
  {
    std::lock_guard lock(disk.mutex);
    disk.failing = false;
  }
  bytes = "kept";
  EXPECT_TRUE(writer.Wait(writer.Queue(bytes)));
  EXPECT_TRUE(writer.TakeError().empty());
}

TEST(BackgroundWriterTest, StoppingWritesWhatWasHandedOverFirst) {
  FakeDisk disk;
  {
    BackgroundWriter writer(To(disk));
    writer.Start();
    std::string bytes = "at the end";
    writer.Queue(bytes);
  }
  EXPECT_EQ(disk.Writes(), std::vector<std::string>{"at the end"});
}

}  // namespace
