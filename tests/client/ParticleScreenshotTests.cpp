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
#include "app/client/VirtualDisplay.h"
#include "engine/scene/Scene.h"
#include "game/effects/ParticleController.h"
#include "tests/support/TempDir.h"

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

// The share of pixels that are the fiery colours of a shell burst.
double FireShare(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (data == nullptr) {
    return -1;
  }
  size_t fire = 0;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < pixels; ++i) {
    const int r = data[i * 3];
    const int g = data[i * 3 + 1];
    const int b = data[i * 3 + 2];
    fire += r > 200 && g > 90 && g < 235 && b < 150 && r > g + 20 ? 1 : 0;
  }
  stbi_image_free(data);
  return static_cast<double>(fire) / static_cast<double>(pixels);
}

class ParticleScreenshot : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = std::make_unique<VirtualDisplay>();
    if (!display_->Start(reason_)) {
      display_.reset();
    }
  }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!display_) {
      GTEST_SKIP() << "no virtual display: " << reason_;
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
    ClientGame game;
    EXPECT_TRUE(game.Load(options));
    const std::optional<int> status =
        ClientApp(options).Run([&](engine::Scene& scene, const engine::PlatformServices& services) {
          game.Build(scene, services);
          scene.Build("Bursts",
                      [&](engine::SceneObject& o) { o.AddComponent<BurstMaker>().at = burstAt; });
        });
    EXPECT_TRUE(status.has_value() && *status == 0);
    // HEXHOLD_TEST_PICTURES names a folder to keep the pictures in, for looking at them.
    if (const char* keep = std::getenv("HEXHOLD_TEST_PICTURES"); keep != nullptr) {
      std::error_code ignored;
      std::filesystem::copy_file(options.screenshot, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return options.screenshot;
  }

  static inline std::unique_ptr<VirtualDisplay> display_;
  static inline std::string reason_;
  testsupport::TempDir dir_{"hexhold-particles"};
};

TEST_F(ParticleScreenshot, AShellBurstShowsItsParticles) {
  const double calm = FireShare(Run("calm", 0));
  const double burst = FireShare(Run("burst", 204));
  ASSERT_GE(calm, 0);
  EXPECT_GT(burst, calm * 3 + 0.001) << "calm " << calm << ", burst " << burst;
}

}  // namespace
