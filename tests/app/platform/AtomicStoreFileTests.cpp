#include <gtest/gtest.h>

#include <filesystem>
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

// A write that cannot even make its temporary says why and changes nothing on disk; once the
// way is clear, the backup still holds the last good store before this write.
TEST_F(AtomicStoreFileTest, AFailedWriteLeavesStoreAndBackupAsTheyWere) {
  std::string error;
  ASSERT_TRUE(file.Write("one", error)) << error;
  ASSERT_TRUE(file.Write("two", error)) << error;
  fs::create_directory(Path() + ".tmp");  // in the temporary's way
  EXPECT_FALSE(file.Write("three", error));
  EXPECT_NE(error.find("cannot create " + Path() + ".tmp"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(Path()), "two");
  EXPECT_EQ(ReadBytes(file.BackupPath()), "two") << "the backup moved on to the good store";

  fs::remove(Path() + ".tmp");
  ASSERT_TRUE(file.Write("four", error)) << error;
  EXPECT_EQ(ReadBytes(Path()), "four");
  EXPECT_EQ(ReadBytes(file.BackupPath()), "two");
}

}  // namespace
