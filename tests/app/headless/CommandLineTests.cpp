/*
 * Checks how command-line arguments turn into RunOptions or into a refusal. A table of bad
 * argument lists runs through one parameterised test, which looks at the run flag, the exit code
 * and the message of the Result. Plain tests cover accepted values at the edges and the language
 * codes. All of them go through the local Parse helper, which builds argc and argv from strings,
 * and each parse gets fresh options, so no case sees what another one set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless/CommandLine.h"

namespace {

// args is taken by value because the program name goes in front, which puts the flags at argv[1]
// and up, as in a real start. The pointers in argv point into the strings of args, so they are
// collected only after the insert, which may move those strings. argc is the count with the name:
// {"--dt", "2"} gives 3.
CommandLine::Result Parse(std::vector<std::string> args, RunOptions& options) {
  args.insert(args.begin(), "hexhold");
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options);
}

struct BadFlag {
  // Becomes the end of the test's name through the lambda below the table, so it must be unique
  // there and use letters and digits only.
  const char* name;
  std::vector<std::string> args;
  const char* says;  // a part of the one line
};

class CommandLineBadFlagTest : public testing::TestWithParam<BadFlag> {};

TEST_P(CommandLineBadFlagTest, IsRefusedWithOneLineAndStatusTwo) {
  RunOptions options;
  const CommandLine::Result result = Parse(GetParam().args, options);
  EXPECT_FALSE(result.run);
  EXPECT_EQ(result.exitCode, 2);
  // Not even a closing line break is allowed in the message.
  EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
  EXPECT_NE(result.message.find(GetParam().says), std::string::npos) << result.message;
  EXPECT_TRUE(result.message.starts_with("hexhold: ")) << result.message;
}

// Where says holds a reason and not just the flag, it pins which check refused the arguments.
// 18446744073709551616 is 2^64, one more than 64 bits hold; the number just below it is taken as a
// good seed further down.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBadFlagTest,
    testing::Values(
        BadFlag{"SecondsNan", {"--headless", "--seconds", "nan"}, "--seconds"},
        BadFlag{"SecondsInfinite", {"--seconds", "inf"}, "not a finite number"},
        BadFlag{"SecondsMinusInfinite", {"--seconds=-inf"}, "not a finite number"},
        BadFlag{"DtNan", {"--dt", "NaN"}, "--dt"},
        BadFlag{"DtInfinite", {"--dt", "infinity"}, "not a finite number"},
        BadFlag{"DtOutOfRange", {"--dt", "2"}, "--dt"},
        BadFlag{"DtAWord", {"--dt", "abc"}, "abc is not a number"},
        BadFlag{"SecondsWithTrailingWord", {"--seconds", "5s"}, "5s is not a number"},
        BadFlag{"ImportWithExport",
                {"--import-save", HEXHOLD_FIXTURE_DIR "/scripts/tutorial-done.json",
                 "--export-save", "out.json"},
                "--export-save and --import-save cannot be used together"},
        BadFlag{"NegativeSeed", {"--seed", "-1"}, "not a seed"},
        BadFlag{"SeedBeyond64Bits", {"--seed", "18446744073709551616"}, "not a seed"},
        BadFlag{"SeedWithExponent", {"--seed", "1e3"}, "not a seed"},
        BadFlag{"ScreenshotFollowedByAFlag",
                {"--screenshot", "--frames", "3"},
                "--screenshot needs a value, got the flag --frames"},
        BadFlag{"DataDirFollowedByAFlag", {"--data-dir", "--headless"}, "--data-dir needs a value"},
        BadFlag{"UnknownFlag", {"--sedd", "3"}, "--sedd"},
        // An empty path would play in the working folder or drop the flag's job.
        BadFlag{"DataDirEmpty", {"--headless", "--data-dir", ""}, "--data-dir needs a file"},
        BadFlag{"DataDirEmptyAfterEquals", {"--data-dir="}, "--data-dir"},
        BadFlag{"ExportSaveEmpty", {"--export-save", ""}, "--export-save needs a file"},
        BadFlag{"ScreenshotEmpty", {"--screenshot", ""}, "--screenshot needs a file"},
        BadFlag{"ImportSaveEmpty", {"--import-save", ""}, "--import-save"},
        BadFlag{"AssetsEmpty", {"--assets", ""}, "--assets"},
        BadFlag{"ScriptEmpty", {"--headless", "--script", ""}, "--script"},
        BadFlag{"LanguageWithoutTable", {"--lang", "fr"}, "--lang"},
        BadFlag{"LanguageFollowedByAFlag", {"--lang", "--headless"}, "--lang needs a value"},

        // The ads run on the real clock: a recording with them would not replay.
        BadFlag{"RecordWithAds", {"--headless", "--record", "run.txt"}, "add --no-ads"},
        BadFlag{"ReplayWithAds",
                {"--replay", HEXHOLD_FIXTURE_DIR "/scripts/tutorial-done.json"},
                "add --no-ads"},
        BadFlag{"ReplayWithTheBot",
                {"--no-ads", "--autoplay", "--replay",
                 HEXHOLD_FIXTURE_DIR "/scripts/tutorial-done.json"},
                "leave out --autoplay"},
        BadFlag{"RecordEmpty", {"--no-ads", "--record", ""}, "--record"}),
    [](const testing::TestParamInfo<BadFlag>& test) { return test.param.name; });

TEST(CommandLineTest, GoodValuesAtTheEdgesAreTaken) {
  RunOptions options;
  const CommandLine::Result result =
      Parse({"--seed", "18446744073709551615", "--seconds", "0", "--dt", "1", "--screenshot",
             "shot.png", "--data-dir", "/tmp/x"},
            options);
  // ASSERT, since the options mean nothing once the parse is refused.
  ASSERT_TRUE(result.run) << result.message;
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_EQ(options.seconds, 0);
  EXPECT_EQ(options.screenshot, "shot.png");
  // No --frames was passed: 3 is the count that comes with a screenshot when none is given.
  EXPECT_EQ(options.frames, 3);
}

TEST(CommandLineTest, TheLanguageIsEitherOfTheTables) {
  for (const char* code : {"zh", "en"}) {
    RunOptions options;
    const CommandLine::Result result = Parse({"--lang", code}, options);
    ASSERT_TRUE(result.run) << result.message;
    EXPECT_EQ(options.language, code);
  }
  // With the program name alone the language stays empty, which tells "not given" apart from a
  // chosen code.
  RunOptions options;
  ASSERT_TRUE(Parse({}, options).run);
  EXPECT_EQ(options.language, "");  // the window's setting, else Chinese
}

}  // namespace
