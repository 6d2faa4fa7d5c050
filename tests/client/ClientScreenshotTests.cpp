#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ClientApp.h"
#include "client/DemoScene.h"
#include "client/VirtualDisplay.h"

namespace {

// A decoded PNG, RGB rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  static Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data != nullptr) {
      p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
      stbi_image_free(data);
    }
    return p;
  }
  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  }
  // The share of pixels in a box that pass a test.
  template <typename Test>
  double Share(int x0, int y0, int x1, int y1, Test test) const {
    size_t hits = 0;
    size_t all = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = At(x, y);
        hits += test(p[0], p[1], p[2]) ? 1 : 0;
        ++all;
      }
    }
    return all == 0 ? 0 : static_cast<double>(hits) / static_cast<double>(all);
  }
  double Share(bool (*test)(int, int, int)) const { return Share(0, 0, width, height, test); }
};

bool Grass(int r, int g, int b) {
  return g > 120 && g > r + 30 && g > b + 40;
}
bool Sea(int r, int g, int b) {
  return b > 110 && b > r + 50 && g > r;
}
bool Fog(int r, int g, int b) {
  return r > 150 && g > 150 && b > 160 && std::abs(r - b) < 40;
}
bool White(int r, int g, int b) {
  return r > 235 && g > 235 && b > 235;
}
bool RoofRed(int r, int g, int b) {
  return r > 150 && g < 90 && b < 90;
}

// Runs the client once on a virtual display: the test island, `frames` frames, one picture.
class ClientScreenshot : public testing::Test {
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
    folder_ = std::filesystem::temp_directory_path() /
              ("hexhold-client-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    if (!folder_.empty()) {
      std::filesystem::remove_all(folder_);
    }
  }

  RunOptions Options(const std::string& picture, int frames, int width, int height) const {
    RunOptions options;
    options.dataDir = (folder_ / "data").string();
    options.screenshot = picture;
    options.frames = frames;
    options.width = width;
    options.height = height;
    return options;
  }
  // The test island of the client's own.
  std::optional<int> RunDemo(const std::string& picture, int frames, int width = 1280,
                             int height = 720) {
    return ClientApp(Options(picture, frames, width, height))
        .Run(
            [](engine::Scene& scene, const engine::PlatformServices&) { DemoScene::Build(scene); });
  }
  // The game from the shipped assets.
  std::optional<int> RunGame(const std::string& picture, int frames, int width = 1280,
                             int height = 720) {
    return ClientApp(Options(picture, frames, width, height)).Run(nullptr);
  }

  static inline std::unique_ptr<VirtualDisplay> display_;
  static inline std::string reason_;
  std::filesystem::path folder_;
};

TEST_F(ClientScreenshot, ShowsTheIslandTheHudAndItsText) {
  const std::string path = (folder_ / "island.png").string();
  const std::optional<int> status = RunDemo(path, 12);
  ASSERT_TRUE(status.has_value()) << "the client fell back to headless on a working display";
  EXPECT_EQ(*status, 0);
  const Picture picture = Picture::Load(path);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  // The island's colours: open land, the sea round it, the fog over unbought tiles, the castle's
  // roofs.
  EXPECT_GT(picture.Share(Grass), 0.08);
  EXPECT_GT(picture.Share(Sea), 0.10);
  EXPECT_GT(picture.Share(Fog), 0.05);
  EXPECT_GT(picture.Share(RoofRed), 0.001);
  // The day banner (a green pill at the top centre) carries white text; the HUD's counters on the
  // left carry their numbers.
  EXPECT_GT(picture.Share(560, 30, 720, 88, White), 0.01);
  EXPECT_GT(picture.Share(50, 20, 120, 160, White), 0.005);
  // No single colour fills the picture.
  const auto* first = picture.At(0, 0);
  EXPECT_LT(picture.Share(0, 0, picture.width, picture.height,
                          [&](int r, int g, int b) {
                            return r == first[0] && g == first[1] && b == first[2];
                          }),
            0.5);
  // The client's settings are not written by a screenshot run.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data" / "client-settings.json"));
}

TEST_F(ClientScreenshot, ShowsTheGamesIsland) {
  const std::string path = (folder_ / "game.png").string();
  // Past the loading bar of the promo panel (two seconds of game time at 60 frames a second).
  const std::optional<int> status = RunGame(path, 150);
  ASSERT_TRUE(status.has_value());
  ASSERT_EQ(*status, 0);
  const Picture picture = Picture::Load(path);
  ASSERT_EQ(picture.width, 1280);
  EXPECT_GT(picture.Share(Grass), 0.03);
  EXPECT_GT(picture.Share(Sea), 0.10);
  EXPECT_GT(picture.Share(Fog), 0.10);
  // The save game was made in the test's data directory, not the user's.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "data"));
}

TEST_F(ClientScreenshot, APictureThatCannotBeWrittenFailsTheRun) {
  const std::filesystem::path taken = folder_ / "taken.png";
  std::filesystem::create_directories(taken);  // a folder where the file should go
  const std::optional<int> status = RunDemo(taken.string(), 2, 640, 360);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
}

// Without any display the client says so and leaves the run to the headless demo, before it
// touches the data directory.
TEST(NoDisplay, LeavesTheRunToTheHeadlessDemo) {
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  RunOptions options;
  options.dataDir = (std::filesystem::temp_directory_path() / "hexhold-no-display-unused").string();
  EXPECT_FALSE(ClientApp(options).Run(nullptr).has_value());
  EXPECT_FALSE(std::filesystem::exists(options.dataDir));
  for (size_t i = 0; i < saved.size(); ++i) {
    if (saved[i]) {
      setenv(names[i], saved[i]->c_str(), 1);
    }
  }
}

}  // namespace
