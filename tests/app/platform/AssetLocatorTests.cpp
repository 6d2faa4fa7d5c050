/*
 * Checks how the asset folder is chosen from three candidates: an explicit choice, the folder
 * installed beside the program, and the source tree's. Each case builds a small install tree in a
 * temporary folder, asks AssetLocator::Find, and compares the returned path; a separate test asks
 * for the path of the running test program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/platform/AssetLocator.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// An installed tree: <prefix>/libexec/hexhold/hexhold and, when `withAssets`,
// <prefix>/share/hexhold with the game's parameters.
struct LocatorCase {
  const char* name;
  const char* chosen;  // --assets
  bool withAssets;     // the installed folder holds config/game.json
  bool withProgram;    // the program's path is known
  const char* expect;  // "chosen", "installed" or "source"
};

class AssetLocatorTest : public testing::TestWithParam<LocatorCase> {};

TEST_P(AssetLocatorTest, PicksTheFolder) {
  const LocatorCase& c = GetParam();
  testsupport::TempDir prefix("hexhold-locator");
  ASSERT_TRUE(prefix.Made());
  fs::create_directories(prefix.Path() / "libexec" / "hexhold");
  const fs::path installed = prefix.Path() / "share" / "hexhold";
  // Made in every case, so that without game.json the folder exists but is empty: its mere
  // presence must not be enough to pick it.
  fs::create_directories(installed / "config");
  if (c.withAssets) {
    std::ofstream(installed / "config" / "game.json") << "{}";
  }
  // Only the path is passed on; no program file is created at it. Empty stands for an unknown
  // path.
  const std::string program =
      c.withProgram ? (prefix.Path() / "libexec" / "hexhold" / "hexhold").string() : "";
  const std::string found = AssetLocator::Find(c.chosen, program, "/src/assets");
  // Turns the case's word into a path: "installed" becomes share/hexhold under the temporary
  // prefix, which is known only at run time and so cannot stand in the table.
  const std::string expect = std::string(c.expect) == "chosen"      ? std::string(c.chosen)
                             : std::string(c.expect) == "installed" ? installed.string()
                                                                    : "/src/assets";
  EXPECT_EQ(found, expect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLocatorTest,
    testing::Values(LocatorCase{"ChosenWinsOverInstalled", "/my/assets", true, true, "chosen"},
                    LocatorCase{"InstalledBesideTheProgram", "", true, true, "installed"},
                    LocatorCase{"EmptyInstalledFolderFallsBack", "", false, true, "source"},
                    LocatorCase{"UnknownProgramPathFallsBack", "", true, false, "source"}),
    [](const testing::TestParamInfo<LocatorCase>& test) { return test.param.name; });

TEST(AssetLocatorTest, KnowsItsOwnProgram) {
  const fs::path self = AssetLocator::ExecutablePath();
  EXPECT_TRUE(self.is_absolute()) << self;
  EXPECT_TRUE(fs::exists(self)) << self;
}

}  // namespace
