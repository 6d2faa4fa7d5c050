#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/client/ClientApp.h"
#include "app/client/ClientGame.h"
#include "engine/scene/Scene.h"
#include "tests/support/client/VirtualDisplay.h"

namespace testsupport {

// A suite of tests that run the client on one virtual display, started for the whole suite;
// without one every test of the suite is skipped, saying why. `Base` is testing::Test or a
// testing::TestWithParam.
template <typename Base = testing::Test>
class ScreenshotSuite : public Base {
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
  }

  // Copies a picture into the folder that HEXHOLD_TEST_PICTURES names, if any, for looking at.
  static void KeepPicture(const std::string& picture, const std::string& name) {
    if (const char* keep = std::getenv("HEXHOLD_TEST_PICTURES"); keep != nullptr) {
      std::error_code ignored;
      std::filesystem::copy_file(picture, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
  }

  // Runs the shipped game in the client with `options`, `extra` adding to the scene once the game
  // is in it; the picture (options.screenshot) is kept as `name`. Fails the test when the client
  // does not run to its end.
  static void RunGame(const RunOptions& options, const std::string& name,
                      const std::function<void(engine::Scene&)>& extra) {
    ClientGame game;
    EXPECT_TRUE(game.Load(options));
    const std::optional<int> status =
        ClientApp(options).Run([&](engine::Scene& scene, const engine::PlatformServices& services) {
          game.Build(scene, services);
          extra(scene);
        });
    EXPECT_TRUE(status.has_value() && *status == 0);
    KeepPicture(options.screenshot, name);
  }

  static inline std::unique_ptr<VirtualDisplay> display_;
  static inline std::string reason_;
};

}  // namespace testsupport
