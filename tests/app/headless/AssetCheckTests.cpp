#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/headless/AssetCheck.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The shipped folder with the scene files the check adds: the island and its resource nodes.
TEST(AssetCheckTest, ShippedFolderIsTheDefaultAndPasses) {
  const RunOptions options;
  EXPECT_EQ(AssetCheck::Folder(options), HEXHOLD_ASSET_DIR);
  const AssetCheck::Outcome outcome = AssetCheck::Run(AssetCheck::Folder(options));
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  EXPECT_EQ(outcome.message.rfind("assets ok: ", 0), 0u) << outcome.message;
  EXPECT_NE(outcome.message.find(" files"), std::string::npos);
}

TEST(AssetCheckTest, BrokenFolderExitsOneWithEveryMessage) {
  const testsupport::TempDir temp("hexhold-check");
  ASSERT_TRUE(temp.Made());
  const fs::path& folder = temp.Path();
  fs::copy(fs::path(HEXHOLD_FIXTURE_DIR) / "assets" / "good", folder, fs::copy_options::recursive);
  fs::copy(fs::path(HEXHOLD_ASSET_DIR) / "scene", folder / "scene", fs::copy_options::recursive);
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
  EXPECT_NE(outcome.message.find("assets not ok: 3 problems in " + folder.string()),
            std::string::npos)
      << outcome.message;
}

}  // namespace
