/*
 * Checks how client settings are read from and written to a JSON file, using real files in a
 * temporary folder. A fixture test starts with a path where nothing exists yet, puts there what
 * the case needs, through Save or as raw text, and compares what Load returns with the expected
 * fields. Where the log matters, a capture made before the call holds the lines to count. The
 * clamp of the interface scale and the round of scene resolutions are plain functions, checked
 * without a file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "app/client/ClientSettings.h"
#include "app/client/SceneTarget.h"
#include "engine/core/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class SettingsFile : public testing::Test {
 protected:
  // Declared before folder, whose initialiser reads dir.Path(): members are built in the order
  // they are declared.
  testsupport::TempDir dir{"hexhold-settings"};
  std::filesystem::path folder = dir.Path();
  std::string path;

  void SetUp() override {
    ASSERT_TRUE(dir.Made());
    path = (folder / ClientSettings::kFileName).string();
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // Load runs. Opening truncates, so each case replaces the one before.
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(SettingsFile, RoundTripsWhatWasSaved) {
  ClientSettings saved;
  saved.width = 1600;
  saved.height = 900;
  saved.fullscreen = true;
  saved.uiScale = 1.3f;
  saved.multisample = 0;
  saved.sceneScale = 0.5f;
  saved.shadows = true;
  ASSERT_TRUE(saved.Save(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  const ClientSettings loaded = ClientSettings::Load(path);
  EXPECT_EQ(loaded.width, 1600);
  EXPECT_EQ(loaded.height, 900);
  EXPECT_TRUE(loaded.fullscreen);
  EXPECT_FLOAT_EQ(loaded.uiScale, 1.3f);
  EXPECT_EQ(loaded.multisample, 0);
  EXPECT_EQ(loaded.sceneScale, 0.5f);
  EXPECT_TRUE(loaded.shadows);
  // The default is false, so the true read back above came from the file.
  EXPECT_FALSE(ClientSettings{}.shadows);
}

TEST_F(SettingsFile, ATemporaryFileOfASaveCutShortIsRemovedAtTheNextStart) {
  std::ofstream(path + ".tmp") << "{\"width\": 16";
  // The result is dropped: only the clean-up counts, and it must happen even though the settings
  // file itself does not exist.
  ClientSettings::Load(path);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(SettingsFile, TheUiScaleIsStoredAsTheStepThePlayerChose) {
  ClientSettings saved;
  for (const auto& [scale, text] :
       {std::pair{1.3f, "\"uiScale\": 1.3"}, std::pair{0.7f, "\"uiScale\": 0.7"},
        std::pair{1.0f, "\"uiScale\": 1.0"}}) {
    // 1.3f widened to a double is 1.29999995..., and 0.7f is 0.69999998..., so a number written
    // straight from the float would not contain the text looked for.
    saved.uiScale = scale;
    ASSERT_TRUE(saved.Save(path));
    std::ifstream in(path);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(written.find(text), std::string::npos) << written;
  }
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsQuietly) {
  engine::LogCapture log;
  const ClientSettings loaded = ClientSettings::Load(path);
  EXPECT_EQ(loaded.width, ClientSettings{}.width);
  EXPECT_TRUE(log.Lines().empty());
}

// 1280 and 1 are the defaults, so the expected pair shows which field fell back: a width of 10
// beside a scale of 1.5 gives 1280 and 1.5. The 64-bit width is 2^64 + 320, whose low bits alone
// would read as 320.
struct BadCase {
  const char* what;
  const char* text;
  int width;      // expected after loading
  float uiScale;  // expected after loading
};

TEST_F(SettingsFile, BadContentGivesDefaultsWithOneLineAndKeepsWhatIsFine) {
  const BadCase cases[] = {
      {"not JSON", "{width: 12", 1280, 1},
      {"not an object", "[1, 2, 3]", 1280, 1},
      {"empty", "", 1280, 1},
      {"binary", "\x89PNG\r\n\x1a\n", 1280, 1},
      {"a size too small", R"({"width": 10, "uiScale": 1.5})", 1280, 1.5f},
      {"a wrong type", R"({"width": "wide", "uiScale": 2})", 1280, 2},
      {"a scale out of range", R"({"width": 1500, "uiScale": 40})", 1500, 1},
      {"a scale that is not a number", R"({"width": 1500, "uiScale": null})", 1500, 1},
      // Checked before they are converted: 4294967616 would wrap to 320, 1e10 overflow a float.
      {"a size beyond 32 bits", R"({"width": 4294967616, "uiScale": 1.5})", 1280, 1.5f},
      {"a size beyond 64 bits", R"({"width": 18446744073709551936, "uiScale": 1.5})", 1280, 1.5f},
      {"a size with a fraction", R"({"width": 1500.5, "uiScale": 1.5})", 1280, 1.5f},
      {"a scale beyond a float", R"({"width": 1500, "uiScale": 1e300})", 1500, 1},
      {"a size beyond a float", R"({"width": 1e10, "uiScale": 1.5})", 1280, 1.5f},
  };
  for (const BadCase& c : cases) {
    Write(c.text);
    // Made anew for each case, so the count below covers one load only.
    engine::LogCapture log;
    const ClientSettings loaded = ClientSettings::Load(path);
    EXPECT_EQ(loaded.width, c.width) << c.what;
    EXPECT_FLOAT_EQ(loaded.uiScale, c.uiScale) << c.what;
    EXPECT_EQ(log.Lines().size(), 1u) << c.what;
    // The damaged file is left alone for the player to see; saving replaces it with a good one.
    EXPECT_TRUE(std::filesystem::exists(path)) << c.what;
  }
}

TEST_F(SettingsFile, TheSceneResolutionIsOneOfItsStepsAndF6GoesRoundThem) {
  // A value between two steps, two outside them and a wrong type: each gives full resolution and
  // one line naming the field.
  for (const char* text : {R"({"sceneScale": 0.6})", R"({"sceneScale": 0})", R"({"sceneScale": 2})",
                           R"({"sceneScale": "half"})"}) {
    Write(text);
    engine::LogCapture log;
    EXPECT_EQ(ClientSettings::Load(path).sceneScale, 1.0f) << text;
    EXPECT_EQ(log.Count("sceneScale"), 1u) << text;
  }
  // Exact comparison works here because 1, 0.75 and 0.5 have exact binary forms.
  EXPECT_EQ(SceneTarget::Next(1), 0.75f);
  EXPECT_EQ(SceneTarget::Next(0.75f), 0.5f);
  EXPECT_EQ(SceneTarget::Next(0.5f), 1.0f);
}

TEST_F(SettingsFile, SavingIntoAMissingFolderFailsWithALogLine) {
  engine::LogCapture log;
  // Save does not create the parent folder.
  EXPECT_FALSE(ClientSettings{}.Save((folder / "gone" / "settings.json").string()));
  EXPECT_EQ(log.Lines().size(), 1u);
}

// What is planted at the settings file or at a temporary's name is never read through, waited on
// (a FIFO without a writer would block an open for ever) or written through.
TEST_F(SettingsFile, APlantedLinkOrFifoIsNeitherFollowedNorWaitedOn) {
  const std::filesystem::path target = folder / "target.txt";
  std::ofstream(target) << "precious";
  for (const std::string& planted : {path, path + ".tmp"}) {
    ASSERT_EQ(::symlink(target.c_str(), planted.c_str()), 0);
    engine::LogCapture log;
    EXPECT_EQ(ClientSettings::Load(path).width, ClientSettings{}.width);
    ClientSettings saved;
    saved.width = 1700;
    const bool written = saved.Save(path);
    // A link at the settings path makes Save fail; one at the temporary's name does not stop it.
    // The target keeps its text both times.
    EXPECT_EQ(written, planted != path) << planted;
    std::ifstream in(target);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "precious")
        << planted;
    // Removing a link leaves its target alone, and removing a name that is already gone is no
    // error. Both names must be free for the next round, and path for the FIFO below.
    std::filesystem::remove(planted);
    std::filesystem::remove(path);
  }
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  engine::LogCapture log;
  EXPECT_EQ(ClientSettings::Load(path).width, ClientSettings{}.width);
  EXPECT_EQ(log.Count("it is a FIFO"), 1u);
  EXPECT_FALSE(ClientSettings{}.Save(path));
  // Still a FIFO: the refused save did not replace it with a regular file.
  EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::fifo);
}

TEST(UiScale, IsClampedToAUsableRange) {
  EXPECT_FLOAT_EQ(ClientSettings::ClampUiScale(0.1f), ClientSettings::kMinUiScale);
  EXPECT_FLOAT_EQ(ClientSettings::ClampUiScale(9), ClientSettings::kMaxUiScale);
  EXPECT_FLOAT_EQ(ClientSettings::ClampUiScale(1.2f), 1.2f);
  // NaN fails every ordered comparison, so a plain clamp could let it through; it becomes 1
  // instead.
  EXPECT_FLOAT_EQ(ClientSettings::ClampUiScale(std::numeric_limits<float>::quiet_NaN()), 1);
}

}  // namespace
