#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "app/platform/RegularFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// What can be planted where the game keeps a file of its own.
enum class Planted { LinkToAFile, DanglingLink, Fifo, Device, Folder };

struct PlantedCase {
  const char* name;
  Planted what;
  const char* kind;  // how the refusal names it
};

class RegularFileTest : public testing::TestWithParam<PlantedCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Made());
    path = (folder.Path() / "own-file").string();
    target = folder.Path() / "someone-elses";
  }
  // Plants GetParam().what at `path`; false (the case is skipped) when this user cannot.
  bool Plant() {
    switch (GetParam().what) {
      case Planted::LinkToAFile:
        WriteBytes(target, "not the game's");
        fs::create_symlink(target, path);
        return true;
      case Planted::DanglingLink:
        fs::create_symlink(target, path);
        return true;
      case Planted::Fifo:
        return ::mkfifo(path.c_str(), 0600) == 0;
      case Planted::Device:  // the null device, as /dev/null is
        return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
      case Planted::Folder:
        return fs::create_directory(path);
    }
    return false;
  }

  testsupport::TempDir folder{"hexhold-regular-file"};
  std::string path;
  fs::path target;
};

// Every way of opening the game's files refuses what it did not make, at once (a FIFO does not
// wait for a writer), and neither reaches nor makes what a link points at.
TEST_P(RegularFileTest, RefusesWhatIsNotARegularFileWithoutTouchingIt) {
  if (!Plant()) {
    GTEST_SKIP() << "cannot make " << GetParam().name << " here";
  }
  for (const int flags : {O_RDONLY, O_RDWR | O_CREAT, O_WRONLY | O_APPEND | O_CREAT}) {
    std::string error;
    const int fd = RegularFile::Open(path, flags, error);
    EXPECT_EQ(fd, -1) << flags;
    EXPECT_NE(errno, ENOENT);
    EXPECT_EQ(error, std::string("it is ") + GetParam().kind + ", not a regular file");
    if (fd >= 0) {
      ::close(fd);
    }
  }
  EXPECT_EQ(RegularFile::NotRegular(path), GetParam().kind);
  if (GetParam().what == Planted::LinkToAFile) {
    EXPECT_EQ(ReadBytes(target), "not the game's");
  } else {
    EXPECT_FALSE(fs::exists(target));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegularFileTest,
    testing::Values(PlantedCase{"LinkToAFile", Planted::LinkToAFile, "a symbolic link"},
                    PlantedCase{"DanglingLink", Planted::DanglingLink, "a symbolic link"},
                    PlantedCase{"Fifo", Planted::Fifo, "a FIFO"},
                    PlantedCase{"Device", Planted::Device, "a device"},
                    PlantedCase{"Folder", Planted::Folder, "a folder"}),
    [](const testing::TestParamInfo<PlantedCase>& test) { return test.param.name; });

TEST(RegularFileOpenTest, OpensAndMakesRegularFilesAndTellsAMissingOne) {
  testsupport::TempDir folder{"hexhold-regular-file"};
  ASSERT_TRUE(folder.Made());
  const std::string path = (folder.Path() / "own-file").string();
  std::string error;
  EXPECT_EQ(RegularFile::Open(path, O_RDONLY, error), -1);
  EXPECT_EQ(errno, ENOENT);

  const int made = RegularFile::Open(path, O_WRONLY | O_CREAT, error);
  ASSERT_GE(made, 0) << error;
  EXPECT_EQ(::write(made, "abc", 3), 3);
  ::close(made);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const int read = RegularFile::Open(path, O_RDONLY, error);
  ASSERT_GE(read, 0) << error;
  EXPECT_EQ(::fcntl(read, F_GETFL) & O_NONBLOCK, 0) << "a regular file blocks as usual";
  ::close(read);
  EXPECT_EQ(RegularFile::NotRegular(path), "");
}

TEST(RegularFileOpenTest, UniqueFilesNeverShareANameAndNeverFollowALink) {
  testsupport::TempDir folder{"hexhold-regular-file"};
  ASSERT_TRUE(folder.Made());
  const std::string prefix = (folder.Path() / "store.tmp-").string();
  std::string first;
  std::string second;
  std::string error;
  const int a = RegularFile::CreateUnique(prefix, first, error);
  const int b = RegularFile::CreateUnique(prefix, second, error);
  ASSERT_GE(a, 0) << error;
  ASSERT_GE(b, 0) << error;
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.starts_with(prefix));
  EXPECT_EQ(first.size(), prefix.size() + 6);
  EXPECT_EQ(RegularFile::NotRegular(first), "");
  ::close(a);
  ::close(b);
}

// A file that cannot be made is reported by the folder it was to go in, not by a name that
// never existed.
TEST(RegularFileOpenTest, AUniqueFileThatCannotBeMadeNamesItsFolder) {
  testsupport::TempDir folder{"hexhold-regular-file"};
  ASSERT_TRUE(folder.Made());
  const std::filesystem::path missing = folder.Path() / "missing";
  std::string path;
  std::string error;
  EXPECT_LT(RegularFile::CreateUnique((missing / "store.tmp-").string(), path, error), 0);
  EXPECT_EQ(error, "cannot create a file in " + missing.string() + ": No such file or directory");
}

}  // namespace
