/*
 * Compares what the program says about its own build, directly and through --version, with the
 * values the build passes in as HEXHOLD_EXPECTED_ macros.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/headless/CommandLine.h"
#include "app/platform/BuildInfo.h"

namespace {

TEST(BuildInfoTest, VersionAndBuildTypeAreCMakes) {
  EXPECT_EQ(BuildInfo::Version(), HEXHOLD_EXPECTED_VERSION);
  EXPECT_EQ(BuildInfo::BuildType(), HEXHOLD_EXPECTED_BUILD_TYPE);
}

TEST(BuildInfoTest, CommitIsAShortHashOrUnknown) {
  // regex_match must fit the whole string, so "-dirty" may follow the twelve digits but not
  // "unknown".
  const std::regex hash("[0-9a-f]{12}(-dirty)?|unknown");
  EXPECT_TRUE(std::regex_match(BuildInfo::Commit(), hash)) << BuildInfo::Commit();
}

TEST(BuildInfoTest, VersionFlagPrintsVersionCommitAndBuildType) {
  std::vector<std::string> args = {"hexhold", "--version"};
  // The pointers lead into the strings of args, which must outlive the call.
  std::vector<char*> argv = {args[0].data(), args[1].data()};
  RunOptions options;
  const CommandLine::Result result = CommandLine::Parse(2, argv.data(), options);
  EXPECT_FALSE(result.run);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.message, "hexhold " + std::string(HEXHOLD_EXPECTED_VERSION) + " (commit " +
                                BuildInfo::Commit() + ", " + HEXHOLD_EXPECTED_BUILD_TYPE + ")");
}

}  // namespace
