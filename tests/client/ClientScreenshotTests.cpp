#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client/ClientApp.h"
#include "app/client/ClientGame.h"
#include "app/client/ClientSettings.h"
#include "app/platform/QuitSignals.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"
#include "tests/support/client/DemoScene.h"
#include "tests/support/client/SceneSearch.h"
#include "tests/support/client/ScreenshotSuite.h"
#include "tests/support/client/VirtualDisplay.h"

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
class ClientScreenshot : public testsupport::ScreenshotSuite<> {
 protected:
  void SetUp() override {
    ScreenshotSuite::SetUp();
    if (IsSkipped()) {
      return;
    }
    dir_ = std::make_unique<testsupport::TempDir>("hexhold-client");
    ASSERT_TRUE(dir_->Made());
    folder_ = dir_->Path();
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

  std::unique_ptr<testsupport::TempDir> dir_;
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

// Plays the player: after a few frames the window loses and regains focus, later it is closed.
class WindowPlayer : public engine::Component {
 public:
  std::vector<bool>* pauses = nullptr;
  int* quits = nullptr;

 protected:
  void Update() override {
    const uint64_t frame = GetTime().FrameCount();
    if (frame == 3) {
      Push(SDL_WINDOWEVENT_FOCUS_LOST);
      Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    } else if (frame == 8) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  void OnApplicationPause(bool paused) override { pauses->push_back(paused); }
  void OnApplicationQuit() override { ++*quits; }

 private:
  static void Push(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
};

TEST_F(ClientScreenshot, FocusPausesClosingQuitsAndTheWindowIsRemembered) {
  RunOptions options;
  options.dataDir = (folder_ / "data").string();
  options.width = 800;
  options.height = 500;
  std::vector<bool> pauses;
  int quits = 0;
  const std::optional<int> status =
      ClientApp(options).Run([&](engine::Scene& scene, const engine::PlatformServices&) {
        DemoScene::Build(scene);
        scene.Build("Player", [&](engine::SceneObject& o) {
          auto& player = o.AddComponent<WindowPlayer>();
          player.pauses = &pauses;
          player.quits = &quits;
        });
      });
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(quits, 1);
  const ClientSettings remembered =
      ClientSettings::Load((folder_ / "data" / ClientSettings::kFileName).string());
  EXPECT_EQ(remembered.width, 800);
  EXPECT_EQ(remembered.height, 500);
  EXPECT_FALSE(remembered.fullscreen);
}

// Sends a quit signal to the process in the fifth frame and counts the quits the scene is told.
class SignalSender : public engine::Component {
 public:
  int signal = SIGTERM;
  int* quits = nullptr;
  uint64_t* lastFrame = nullptr;

 protected:
  void Update() override {
    *lastFrame = GetTime().FrameCount();
    if (*lastFrame == 5) {
      raise(signal);
    }
  }
  void OnApplicationQuit() override { ++*quits; }
};

TEST_F(ClientScreenshot, AQuitSignalQuitsLikeClosingTheWindow) {
  const QuitSignals signals;
  RunOptions options;
  options.dataDir = (folder_ / "data").string();
  options.width = 640;
  options.height = 360;
  int quits = 0;
  uint64_t lastFrame = 0;
  const std::optional<int> status =
      ClientApp(options).Run([&](engine::Scene& scene, const engine::PlatformServices&) {
        DemoScene::Build(scene);
        scene.Build("Signal", [&](engine::SceneObject& o) {
          auto& sender = o.AddComponent<SignalSender>();
          sender.quits = &quits;
          sender.lastFrame = &lastFrame;
        });
      });
  QuitSignals::Clear();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(lastFrame, 5u) << "no frame after the signal's";
  EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / ClientSettings::kFileName));
}

// Drags the mouse from the middle of the window to the right, holds, and lets go, noting where the
// object tagged "Player" (the hero) stands at each step.
class MouseRider : public engine::Component {
 public:
  int start = 0;
  std::vector<glm::vec3>* places = nullptr;

 protected:
  void Update() override {
    const auto frame = static_cast<int>(GetTime().FrameCount());
    if (frame == start || frame == start + 90 || frame == start + 150) {
      places->push_back(Hero() != nullptr ? Hero()->Position() : glm::vec3(-999));
    }
    SDL_Event e{};
    if (frame == start) {
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 640;
      e.button.y = 360;
    } else if (frame == start + 2) {
      e.type = SDL_MOUSEMOTION;
      e.motion.x = 740;
      e.motion.y = 360;
    } else if (frame == start + 90) {
      e.type = SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 740;
      e.button.y = 360;
    } else if (frame == start + 151) {
      e.type = SDL_QUIT;
    } else {
      return;
    }
    SDL_PushEvent(&e);
  }

 private:
  engine::SceneObject* Hero() const { return testsupport::FindTagged(GetScene(), "Player"); }
};

TEST_F(ClientScreenshot, AMouseDragRidesTheGamesHero) {
  RunOptions options;
  options.dataDir = (folder_ / "data").string();
  options.width = 1280;
  options.height = 720;
  ClientGame game;
  ASSERT_TRUE(game.Load(options));
  std::vector<glm::vec3> places;
  const std::optional<int> status =
      ClientApp(options).Run([&](engine::Scene& scene, const engine::PlatformServices& services) {
        game.Build(scene, services);
        scene.Build("Rider", [&](engine::SceneObject& o) {
          auto& rider = o.AddComponent<MouseRider>();
          rider.start = 200;  // past the loading bar, the level has started
          rider.places = &places;
        });
      });
  ASSERT_TRUE(status.has_value());
  ASSERT_EQ(places.size(), 3u);
  ASSERT_NE(places[0], glm::vec3(-999)) << "the game has no hero tagged Player";
  const glm::vec3 ride = places[1] - places[0];
  EXPECT_GT(glm::length(glm::vec2(ride.x, ride.z)), 1.0f);  // he rode while the mouse was held
  const glm::vec3 after = places[2] - places[1];
  EXPECT_LT(glm::length(glm::vec2(after.x, after.z)), 0.3f);  // and stopped when it let go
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
