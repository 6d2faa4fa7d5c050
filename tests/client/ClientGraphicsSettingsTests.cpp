/*
 * Checks that choosing a scene resolution changes the shared settings object and reaches the disk
 * in the same call. The fixture hands one ClientSettings and one file path to the object under
 * test, so a test can compare the getter, the settings in memory and a fresh load from the file.
 * The last test works without a file and expects the change in memory alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/client/ClientGraphicsSettings.h"
#include "app/client/ClientSettings.h"
#include "engine/core/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// The scene's resolution as the game's settings window and F6 set it: one of the client's
// shares, kept in client-settings.json at once.
class ClientGraphicsSettingsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.Made()); }

  testsupport::TempDir dir{"hexhold-graphics"};
  // Members are built in the order they are declared: the path needs dir, and graphics needs both
  // settings and path.
  std::string path = (dir.Path() / ClientSettings::kFileName).string();
  ClientSettings settings;
  ClientGraphicsSettings graphics{settings, path};
};

TEST_F(ClientGraphicsSettingsTest, AChosenShareIsKeptInTheSettingsFile) {
  const std::vector<float> shares(graphics.SceneScales().begin(), graphics.SceneScales().end());
  EXPECT_EQ(shares, (std::vector<float>{1.0f, 0.75f, 0.5f}));
  engine::LogCapture log;
  graphics.SetSceneScale(0.5f);
  EXPECT_EQ(graphics.SceneScale(), 0.5f);
  EXPECT_EQ(ClientSettings::Load(path).sceneScale, 0.5f);
  EXPECT_EQ(log.Count("the scene is drawn at 50%"), 1u);

  graphics.SetSceneScale(0.6f);  // not a share: nothing changes
  graphics.SetSceneScale(0.5f);  // already so: nothing is written again
  EXPECT_EQ(settings.sceneScale, 0.5f);
  // Still the single line of the first call, so neither the refused 0.6 nor the repeated 0.5
  // logged anything.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(ClientSettings::Load(path).sceneScale, 0.5f);
}

TEST_F(ClientGraphicsSettingsTest, F6GoesRoundTheSharesAndKeepsEach) {
  // Four steps for three shares: the last one shows that the round starts again after the wrap
  // from 0.5 to 1.0.
  for (const float expected : {0.75f, 0.5f, 1.0f, 0.75f}) {
    graphics.StepSceneScale();
    EXPECT_EQ(graphics.SceneScale(), expected);
    EXPECT_EQ(ClientSettings::Load(path).sceneScale, expected);
  }
}

TEST(ClientGraphicsSettingsWithoutAFile, ChangesTheSettingAndWritesNothing) {
  ClientSettings settings;
  const std::string noFile;
  ClientGraphicsSettings graphics(settings, noFile);
  engine::LogCapture log;
  graphics.SetSceneScale(0.75f);
  EXPECT_EQ(settings.sceneScale, 0.75f);
  EXPECT_EQ(log.Count("cannot"), 0u);
}

}  // namespace
