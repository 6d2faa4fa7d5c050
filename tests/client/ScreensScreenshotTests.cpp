#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/client/ClientApp.h"
#include "app/client/ClientGame.h"
#include "app/client/ClientSettings.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/lifecycle/GameManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/client/ScreenshotSuite.h"

namespace {

// The share of a picture's pixels, in a box given as fractions of its size, that pass a test.
template <typename Test>
double Share(const std::string& path, float x0, float y0, float x1, float y1, Test test) {
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (data == nullptr) {
    return -1;
  }
  size_t hits = 0;
  size_t all = 0;
  for (int y = static_cast<int>(y0 * static_cast<float>(height));
       y < static_cast<int>(y1 * static_cast<float>(height)); ++y) {
    for (int x = static_cast<int>(x0 * static_cast<float>(width));
         x < static_cast<int>(x1 * static_cast<float>(width)); ++x) {
      const unsigned char* p =
          data + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
      hits += test(p[0], p[1], p[2]) ? 1 : 0;
      ++all;
    }
  }
  stbi_image_free(data);
  return all == 0 ? 0 : static_cast<double>(hits) / static_cast<double>(all);
}

bool PanelDark(int r, int g, int b) {
  return r < 60 && g < 70 && b < 90;
}
bool Gold(int r, int g, int b) {
  return r > 200 && g > 140 && g < 210 && b < 90;
}

// At frame `at` the castle falls (the enemies that would bring it down are not needed for the
// screens).
class CastleFall : public engine::Component {
 public:
  int at = 0;

 protected:
  void Update() override {
    if (static_cast<int>(GetTime().FrameCount()) == at) {
      Common::GameManager::GameFallAction.Raise();
    }
  }
};

class ScreensScreenshot : public testsupport::ScreenshotSuite<testing::TestWithParam<glm::ivec2>> {
 protected:
  void SetUp() override {
    ScreenshotSuite::SetUp();
    if (IsSkipped()) {
      return;
    }
    ASSERT_TRUE(dir_.Made());
  }

  // The shipped game for `frames` frames at the parameter's size; the picture's path.
  std::string Run(const std::string& name, int frames, const std::string& script, int fallAt) {
    const glm::ivec2 size = GetParam();
    const std::string tag = name + "-" + std::to_string(size.x);
    RunOptions options;
    options.dataDir = (dir_.Path() / tag).string();
    options.screenshot = (dir_.Path() / (tag + ".png")).string();
    options.frames = frames;
    options.width = size.x;
    options.height = size.y;
    if (!script.empty()) {
      options.script = (dir_.Path() / (tag + ".txt")).string();
      std::ofstream(options.script) << script;
    }
    RunGame(options, tag, [&](engine::Scene& scene) {
      scene.Build("Fall",
                  [&](engine::SceneObject& o) { o.AddComponent<CastleFall>().at = fallAt; });
    });
    return options.screenshot;
  }

  testsupport::TempDir dir_{"hexhold-screens"};
};

TEST_P(ScreensScreenshot, AFallShowsTheResultPanelOverTheIsland) {
  const std::string picture = Run("result", 200, "", 150);
  // The window in the middle, its gold play-again button in its lower half.
  EXPECT_GT(Share(picture, 0.35f, 0.3f, 0.65f, 0.5f, PanelDark), 0.5);
  EXPECT_GT(Share(picture, 0.3f, 0.55f, 0.7f, 0.8f, Gold), 0.05);
}

TEST_P(ScreensScreenshot, AScriptedClickOpensTheSettingsWindow) {
  const std::string picture = Run("settings", 260, "at 3 click SettingsButton\n", 0);
  EXPECT_GT(Share(picture, 0.4f, 0.35f, 0.6f, 0.45f, PanelDark), 0.3);
}

// The scene's resolution chosen in the settings window with a scripted click is in the client's
// settings file, for the next start.
TEST_P(ScreensScreenshot, AResolutionShareChosenInTheSettingsIsKeptForTheNextStart) {
  const std::string picture =
      Run("scene-scale", 300, "at 3 click SettingsButton\nat 4 click SceneScale50\n", 0);
  const std::string tag = "scene-scale-" + std::to_string(GetParam().x);
  const std::filesystem::path settings =
      std::filesystem::path(picture).parent_path() / tag / ClientSettings::kFileName;
  EXPECT_EQ(ClientSettings::Load(settings.string()).sceneScale, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensScreenshot,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const testing::TestParamInfo<glm::ivec2>& size) {
                           return std::to_string(size.param.x) + "x" + std::to_string(size.param.y);
                         });

}  // namespace
