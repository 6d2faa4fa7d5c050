/*
 * Each test points the asset check at a folder and reads back an exit code and one message holding
 * its findings. The fault tests build a private folder in a temporary directory, damage chosen
 * files there and then run the check, so the shipped assets stay untouched. Two of them go on to
 * start the headless game on the same damaged folder and compare its stderr with the check's
 * message, which ties the two to one set of findings and one wording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/headless/AssetCheck.h"
#include "app/headless/HeadlessRunner.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The shipped folder with the scene files the check adds: the island and its resource nodes.
TEST(AssetCheckTest, ShippedFolderIsTheDefaultAndPasses) {
  const RunOptions options;
  EXPECT_EQ(AssetCheck::Folder(options), HEXHOLD_ASSET_DIR);
  const AssetCheck::Outcome outcome = AssetCheck::Run(AssetCheck::Folder(options));
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(outcome.message.rfind("assets ok: ", 0), 0u) << outcome.message;
  EXPECT_NE(outcome.message.find(" files"), std::string::npos);
}

TEST(AssetCheckTest, BrokenFolderExitsOneWithEveryMessage) {
  const testsupport::TempDir temp("hexhold-check");
  ASSERT_TRUE(temp.Made());
  const fs::path& folder = temp.Path();
  // The order matters: the scene copy may replace files of the fixture, while the anim and text
  // copies lack overwrite_existing and would throw if the fixture already held a file of the same
  // name.
  fs::copy(fs::path(HEXHOLD_FIXTURE_DIR) / "assets" / "good", folder, fs::copy_options::recursive);
  fs::copy(fs::path(HEXHOLD_ASSET_DIR) / "scene", folder / "scene",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy(fs::path(HEXHOLD_ASSET_DIR) / "anim", folder / "anim", fs::copy_options::recursive);
  fs::copy(fs::path(HEXHOLD_ASSET_DIR) / "text", folder / "text", fs::copy_options::recursive);
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before the
  // check reads the file.
  std::ofstream(folder / "config" / "sounds.json") << "{\"Sounds\": 3}";
  fs::remove(folder / "config" / "tutorial.json");
  fs::remove(folder / "scene" / "resource_nodes.json");
  RunOptions options;
  options.assetDir = folder.string();

  const AssetCheck::Outcome outcome = AssetCheck::Run(AssetCheck::Folder(options));

  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.message.find("config/sounds.json: field \"Sounds\" must be a list"),
            std::string::npos)
      << outcome.message;
  EXPECT_NE(outcome.message.find("config/tutorial.json: file missing"), std::string::npos);
  EXPECT_NE(outcome.message.find("scene/resource_nodes.json: file missing"), std::string::npos);
  // One field of the wrong type and two removed files make the 3; another fault added above
  // changes this count too.
  EXPECT_NE(outcome.message.find("assets not ok: 3 problems in " + folder.string()),
            std::string::npos)
      << outcome.message;
}

// Everything the game loads is checked, and the game refuses the same faults with the same lines.
TEST(AssetCheckTest, AnimationControllersAndAdRequestsAreCheckedAsTheGameLoadsThem) {
  const testsupport::TempDir temp("hexhold-check");
  ASSERT_TRUE(temp.Made());
  const fs::path& folder = temp.Path();
  fs::copy(HEXHOLD_ASSET_DIR, folder, fs::copy_options::recursive);
  fs::remove(folder / "anim" / "horse.json");
  std::ofstream(folder / "anim" / "enemy.json") << R"({"states": []})";
  std::ofstream(folder / "anim" / "workman.json") << "{";
  // Removed and made again, so that the folder exists but is empty; this one fault gives two of
  // the messages expected below.
  fs::remove_all(folder / "ads" / "Req");
  fs::create_directories(folder / "ads" / "Req");

  RunOptions options;
  const AssetCheck::Outcome outcome = AssetCheck::Run(folder.string());
  EXPECT_EQ(outcome.exitCode, 1);
  // Each entry starts with a slash because it is appended to the folder's path. Those for
  // enemy.json and workman.json stop after the colon, which leaves the wording of the fault open.
  for (const std::string expected :
       {"/anim/horse.json: file missing", "/anim/enemy.json: ", "/anim/workman.json: ",
        "/ads/Req: holds no channel folder", "/ads/Req/OPPO: missing"}) {
    EXPECT_NE(outcome.message.find(folder.string() + expected), std::string::npos)
        << expected << "\n"
        << outcome.message;
  }

  // The game refuses to start with the very same lines.
  options.assetDir = folder.string();
  options.dataDir = (folder / "data").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(HeadlessRunner(options).Run(nullptr), 1);
  // The message has no line break at its end; the game's output adds one.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), outcome.message + "\n");
  // The refusal must come before the run creates its data folder.
  EXPECT_FALSE(fs::exists(folder / "data"));
}

// A clip is found in the asset folder (where an installed game keeps its sounds) or among the
// sounds the build made; one in neither is refused by the check and the game alike.
TEST(AssetCheckTest, ASoundFileThatIsNowhereIsRefused) {
  const testsupport::TempDir temp("hexhold-check");
  ASSERT_TRUE(temp.Made());
  const fs::path& folder = temp.Path();
  fs::copy(HEXHOLD_ASSET_DIR, folder, fs::copy_options::recursive);
  fs::create_directories(folder / "sounds");
  // Four bytes are no playable sound, yet the single problem counted below shows that the file's
  // presence is enough here.
  std::ofstream(folder / "sounds" / "own.wav") << "RIFF";
  std::ifstream in(folder / "config" / "sounds.json");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string clip = R"("sounds/coin_1.wav")";
  const size_t at = text.find(clip);
  // Must stop the test here, since replace throws when given npos as its position.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, clip.size(), R"("sounds/own.wav", "sounds/nowhere.wav", "sounds/coin_1.wav")");
  std::ofstream(folder / "config" / "sounds.json", std::ios::trunc) << text;

  const AssetCheck::Outcome outcome = AssetCheck::Run(folder.string());
  EXPECT_EQ(outcome.exitCode, 1);
  // The expected text ends at the comma after the first place searched, so the second place is not
  // pinned to a path.
  EXPECT_EQ(outcome.message.rfind(folder.string() +
                                      "/config/sounds.json: the sound file "
                                      "\"sounds/nowhere.wav\" is missing (looked in " +
                                      folder.string() + ", ",
                                  0),
            0u)
      << outcome.message;
  EXPECT_NE(outcome.message.find("assets not ok: 1 problem in "), std::string::npos)
      << outcome.message;

  RunOptions options;
  options.assetDir = folder.string();
  options.dataDir = (folder / "data").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(HeadlessRunner(options).Run(nullptr), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), outcome.message + "\n");
}

}  // namespace
