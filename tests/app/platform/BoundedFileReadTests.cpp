/*
 * Drives a bounded file read with regular files, an endless device, FIFOs and a folder, most of
 * them made in a temporary folder that each test gets fresh. The return value tells success, and
 * two out parameters carry the text or the reason. A source over the limit is still a successful
 * read that comes back one byte too long, which is how a caller can tell. The last test checks
 * that a script loader refuses such a source by its size.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/headless/JoystickScript.h"
#include "app/platform/BoundedFileRead.h"
#include "app/platform/QuitSignals.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Lies between the 10 bytes of small.txt and the 1000 of large.txt, so the cases fall on both
// sides of it.
constexpr size_t kLimit = 64;

class BoundedFileReadTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.Made()); }
  fs::path At(const char* name) const { return folder.Path() / name; }

  testsupport::TempDir folder{"hexhold-read"};
};

TEST_F(BoundedFileReadTest, ReadsAtMostOneByteBeyondTheLimitFromAnySource) {
  testsupport::WriteBytes(At("small.txt"), "at 0 stop\n");
  testsupport::WriteBytes(At("large.txt"), std::string(1000, 'x'));
  testsupport::WriteBytes(At("exact.txt"), std::string(kLimit, 'x'));
  ASSERT_EQ(mkfifo(At("silent.fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t bytes;
  };
  // large.txt gives 65 of its 1000 bytes and exact.txt its full 64: without the extra byte the two
  // would look the same.
  const Case cases[] = {
      {At("small.txt").string(), 10},
      {At("exact.txt").string(), kLimit},
      {At("large.txt").string(), kLimit + 1},
      {"/dev/zero", kLimit + 1},        // endless: read only to the limit
      {At("silent.fifo").string(), 0},  // no writer: empty at once, the open never blocks
  };
  for (const Case& c : cases) {
    std::string text;
    std::string error;
    EXPECT_TRUE(BoundedFileRead::Read(c.path, kLimit, text, error)) << c.path << ": " << error;
    EXPECT_EQ(text.size(), c.bytes) << c.path;
  }
}

TEST_F(BoundedFileReadTest, AFolderOrAMissingFileIsNamedInTheReason) {
  for (const fs::path& path : {folder.Path(), At("missing.txt")}) {
    std::string text;
    std::string error;
    EXPECT_FALSE(BoundedFileRead::Read(path.string(), kLimit, text, error)) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

// A pipe whose writer never writes: the wait ends when the player asks to quit.
TEST_F(BoundedFileReadTest, AQuitSignalEndsAWaitForAPipeThatNeverSpeaks) {
  const fs::path fifo = At("stalled.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // O_RDWR does not wait for a reader as O_WRONLY would, and while it stays open the read below
  // never meets an end of file.
  const int writer = ::open(fifo.c_str(), O_RDWR);  // a writer that stays and says nothing
  ASSERT_GE(writer, 0);
  // Has to be in place before the thread sends SIGTERM, which by default ends the process.
  const QuitSignals signals;
  // The delay gives the read time to be waiting already when the signal comes.
  std::thread quit([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(getpid(), SIGTERM);
  });
  std::string text;
  std::string error;
  EXPECT_FALSE(BoundedFileRead::Read(fifo.string(), kLimit, text, error));
  EXPECT_NE(error.find("asked to quit"), std::string::npos) << error;
  quit.join();
  // The signal went to the whole process, so the request is cleared before another test reads.
  QuitSignals::Clear();
  ::close(writer);
}

TEST_F(BoundedFileReadTest, AnEndlessScriptIsRefusedAsTooLarge) {
  JoystickScript script;
  std::string error;
  EXPECT_FALSE(JoystickScript::Load("/dev/zero", script, error));
  EXPECT_NE(error.find("larger than 1 MiB"), std::string::npos) << error;
}

}  // namespace
