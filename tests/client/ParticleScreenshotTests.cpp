#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client/ClientApp.h"
#include "app/client/ClientGame.h"
#include "engine/scene/Scene.h"
#include "game/effects/ParticleController.h"
#include "tests/support/TempDir.h"
#include "tests/support/client/ScreenshotSuite.h"

namespace {

// At frame `at`, a shell bursts in front of the hero (the object tagged "Player") and his blow
// lands beside him.
class BurstMaker : public engine::Component {
 public:
  int at = 0;

 protected:
  void Update() override {
    if (static_cast<int>(GetTime().FrameCount()) != at) {
      return;
    }
    glm::vec3 hero(0);
    for (size_t i = 0; i < GetScene().RootCount(); ++i) {
      if (const engine::SceneObject* found = Tagged(GetScene().Root(i))) {
        hero = found->Position();
      }
    }
    Effects::ParticleController::PlayParticleAction.Raise(hero + glm::vec3(0, 0.5f, -2.5f),
                                                          Effects::ParticleType::ProjectileHit);
    Effects::ParticleController::PlayParticleAction.Raise(hero + glm::vec3(1.5f, 1, 0),
                                                          Effects::ParticleType::EnemyHit);
  }

 private:
  static const engine::SceneObject* Tagged(const engine::SceneObject& o) {
    if (o.CompareTag("Player")) {
      return &o;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
      if (const engine::SceneObject* found = Tagged(o.Child(i))) {
        return found;
      }
    }
    return nullptr;
  }
};

// Whether a pixel has the fiery colours of a shell burst.
bool Fiery(const unsigned char* rgb) {
  const int r = rgb[0];
  const int g = rgb[1];
  const int b = rgb[2];
  return r > 200 && g > 90 && g < 235 && b < 150 && r > g + 20;
}

// The share of pixels that are fiery in `burstPath` but not in `calmPath`: the two runs are the
// same frames of the same game, so gold on the HUD or on the island counts in neither. -1 when a
// picture cannot be read.
double NewFireShare(const std::string& calmPath, const std::string& burstPath) {
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* calm = stbi_load(calmPath.c_str(), &width, &height, &channels, 3);
  unsigned char* burst = stbi_load(burstPath.c_str(), &width, &height, &channels, 3);
  double share = -1;
  if (calm != nullptr && burst != nullptr) {
    size_t fire = 0;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < pixels; ++i) {
      fire += Fiery(burst + i * 3) && !Fiery(calm + i * 3) ? 1 : 0;
    }
    share = static_cast<double>(fire) / static_cast<double>(pixels);
  }
  stbi_image_free(calm);
  stbi_image_free(burst);
  return share;
}

class ParticleScreenshot : public testsupport::ScreenshotSuite<> {
 protected:
  void SetUp() override {
    ScreenshotSuite::SetUp();
    if (IsSkipped()) {
      return;
    }
    ASSERT_TRUE(dir_.Made());
  }

  // The shipped game, a burst at frame `burstAt` (none when 0), the picture at frame 212.
  std::string Run(const std::string& name, int burstAt) {
    RunOptions options;
    options.dataDir = (dir_.Path() / name).string();
    options.screenshot = (dir_.Path() / (name + ".png")).string();
    options.frames = 212;
    options.width = 1280;
    options.height = 720;
    RunGame(options, name, [&](engine::Scene& scene) {
      scene.Build("Bursts",
                  [&](engine::SceneObject& o) { o.AddComponent<BurstMaker>().at = burstAt; });
    });
    return options.screenshot;
  }

  testsupport::TempDir dir_{"hexhold-particles"};
};

TEST_F(ParticleScreenshot, AShellBurstShowsItsParticles) {
  const std::string calm = Run("calm", 0);
  const std::string burst = Run("burst", 204);
  EXPECT_GT(NewFireShare(calm, burst), 0.002);
}

}  // namespace
