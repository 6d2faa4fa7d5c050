#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/platform/AtomicStoreFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class AtomicStoreFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.Made()); }
  std::string Path() const { return (folder.Path() / "store").string(); }

  testsupport::TempDir folder{"hexhold-store-file"};
  AtomicStoreFile file{folder.Path().string(), Path()};
};

// Two damaged files in the same second (a damaged store, then its damaged successor) are both
// kept for a person to look at: the second never takes the first one's name.
TEST_F(AtomicStoreFileTest, MovingAsideNeverWritesOverAnEarlierDamagedCopy) {
  std::vector<std::string> aside;
  for (const char* bytes : {"first damage", "second damage", "third damage"}) {
    WriteBytes(Path(), bytes);
    aside.push_back(file.MoveAside(Path()));
    ASSERT_FALSE(aside.back().empty());
    EXPECT_EQ(ReadBytes(aside.back()), bytes);
  }
  EXPECT_EQ(ReadBytes(aside[0]), "first damage");
  EXPECT_EQ(ReadBytes(aside[1]), "second damage");
  EXPECT_FALSE(fs::exists(Path()));
}

// Files larger than `bytes` cannot be written while it lives, as on a disk that is nearly full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int);
};

// A write that cannot be finished says why and changes nothing on disk; once the disk has room
// again, the backup still holds the last good store before this write.
TEST_F(AtomicStoreFileTest, AFailedWriteLeavesStoreAndBackupAsTheyWere) {
  std::string error;
  ASSERT_TRUE(file.Write("one", error)) << error;
  ASSERT_TRUE(file.Write("two", error)) << error;
  {
    const FileSizeLimit full(3);  // room for the backup ("two"), not for the store
    EXPECT_FALSE(file.Write("three", error));
  }
  EXPECT_NE(error.find("cannot write " + Path() + ".tmp-"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(Path()), "two");
  EXPECT_EQ(ReadBytes(file.BackupPath()), "two") << "the backup moved on to the good store";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
      << "the temporary is gone";

  ASSERT_TRUE(file.Write("four", error)) << error;
  EXPECT_EQ(ReadBytes(Path()), "four");
  EXPECT_EQ(ReadBytes(file.BackupPath()), "two");
}

// The target of a write is a regular file or nothing: a link, a FIFO or a folder in its place
// is refused and left as it was, and nothing it points at is written.
TEST_F(AtomicStoreFileTest, NeverReplacesWhatIsNotARegularFile) {
  const fs::path victim = folder.Path() / "victim";
  WriteBytes(victim, "someone else's");
  fs::create_symlink(victim, Path());
  std::string error;
  EXPECT_FALSE(AtomicStoreFile::Replace(folder.Path().string(), Path(), "store", error));
  EXPECT_NE(error.find("it is a symbolic link, not a regular file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(Path()));
  EXPECT_EQ(ReadBytes(victim), "someone else's");

  fs::remove(Path());
  ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
  EXPECT_FALSE(AtomicStoreFile::Replace(folder.Path().string(), Path(), "store", error));
  EXPECT_NE(error.find("it is a FIFO"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(Path()));
}

}  // namespace
