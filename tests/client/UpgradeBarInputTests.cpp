#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/ClientApp.h"
#include "app/client/ClientGame.h"
#include "app/platform/SaveTransfer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "game/core/Player.h"
#include "game/defence/UpgradeBar.h"
#include "game/lifecycle/PlayerStorage.h"
#include "tests/support/TempDir.h"
#include "tests/support/client/SceneSearch.h"
#include "tests/support/client/ScreenshotSuite.h"

namespace {

enum class Press { Mouse, Touch, Gamepad };

struct Step {
  const char* button;
  Press press;
};

// Plays a player at the bars: rides (is put) into a bar's zone, waits for its panel to open, and
// presses its upgrade button as SDL would report a mouse click, a finger's tap or the gamepad's A,
// noting the coins before and after each press.
class BarPresser : public engine::Component {
 public:
  std::vector<Step> steps;
  std::vector<int>* coinsAfter = nullptr;  // one entry per step, then the coins at the end
  int start = 200;                         // past the loading bar

 protected:
  void Update() override {
    const int frame = static_cast<int>(GetTime().FrameCount()) - start;
    if (frame < 0 || steps_ >= steps.size()) {
      return;
    }
    const int phase = frame % kStepFrames;
    if (phase == 0) {
      Enter();
    } else if (phase == kPressAt) {
      PressButton();
    } else if (phase == kStepFrames - 1) {
      coinsAfter->push_back(Coins());
      ++steps_;
    }
  }

 private:
  static constexpr int kStepFrames = 60;
  static constexpr int kPressAt = 40;  // the panel has opened (0.3 s)

  engine::UiButton* Button() const {
    engine::SceneObject* found = testsupport::FindNamed(GetScene(), steps[steps_].button);
    return found != nullptr ? found->GetComponent<engine::UiButton>() : nullptr;
  }
  Castle::UpgradeBar* Bar() const {
    engine::UiButton* button = Button();
    for (engine::SceneObject* o = button != nullptr ? &button->Owner() : nullptr; o != nullptr;
         o = o->Parent()) {
      if (auto* bar = o->GetComponent<Castle::UpgradeBar>()) {
        return bar;
      }
    }
    return nullptr;
  }
  int Coins() const {
    Castle::UpgradeBar* bar = Bar();
    return bar != nullptr && bar->playerStorageSO != nullptr
               ? bar->playerStorageSO->ConcretePlayer().GetCoinInfo()
               : -1;
  }
  engine::SceneObject* Hero() const { return testsupport::FindTagged(GetScene(), "Player"); }

  void Enter() {
    Castle::UpgradeBar* bar = Bar();
    engine::SceneObject* hero = Hero();
    if (bar == nullptr || hero == nullptr) {
      return;
    }
    if (steps_ == 0) {
      bar->playerStorageSO->ConcretePlayer().AddResource(Common::ResourceType::Coin, 5000);
    }
    coinsAfter->push_back(Coins());  // before the press
    hero->SetPosition(bar->Owner().Position());
  }

  void PressButton() {
    engine::UiButton* button = Button();
    engine::UiQuad quad{};
    auto& events = GetScene().Service<engine::UiEventSystem>();
    const auto* rect = button != nullptr ? button->Owner().GetComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr || !engine::UiLayout::ScreenQuad(*rect, events.View(), quad)) {
      return;
    }
    const glm::vec2 at = quad.Center();
    const glm::vec2 screen = events.View().screenSize;
    switch (steps[steps_].press) {
      case Press::Mouse:
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        PushMouse(SDL_MOUSEBUTTONUP, at);
        break;
      case Press::Touch:
        PushFinger(SDL_FINGERDOWN, at / screen);
        PushFinger(SDL_FINGERUP, at / screen);
        break;
      case Press::Gamepad: {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        e.cbutton.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        e.type = SDL_CONTROLLERBUTTONUP;
        e.cbutton.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        break;
      }
    }
  }
  static void PushMouse(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
  }
  static void PushFinger(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 4;
    e.tfinger.x = at.x;
    e.tfinger.y = at.y;
    SDL_PushEvent(&e);
  }

  size_t steps_ = 0;
};

class UpgradeBarInput : public testsupport::ScreenshotSuite<> {};

// On a save past the tutorial (castle at level 2, a tower and the wood factory at level 1), each
// bar's upgrade button is bought with the mouse, a finger and the gamepad in turn.
TEST_F(UpgradeBarInput, EveryBarsButtonTakesTheMouseATouchAndTheGamepad) {
  testsupport::TempDir dir("hexhold-bars");
  ASSERT_TRUE(dir.Made());
  RunOptions options;
  options.dataDir = (dir.Path() / "data").string();
  const std::string save = std::string(HEXHOLD_FIXTURE_DIR) + "/saves/tutorial-complete.json";
  ASSERT_EQ(SaveTransfer::Import(options.dataDir, save).exitCode, 0);
  options.width = 1280;
  options.height = 720;
  options.noAds = true;
  const std::vector<Step> steps = {
      {"CastleUpgradeButton", Press::Mouse},   {"CastleUpgradeButton", Press::Touch},
      {"CastleUpgradeButton", Press::Gamepad}, {"TurretUpgradeButton", Press::Mouse},
      {"TurretUpgradeButton", Press::Touch},   {"TurretUpgradeButton", Press::Gamepad},
      {"FactoryUpgradeButton", Press::Mouse},  {"FactoryUpgradeButton", Press::Touch},
      {"FactoryUpgradeButton", Press::Gamepad}};
  options.screenshot = (dir.Path() / "bars.png").string();
  options.frames = 200 + 60 * static_cast<int>(steps.size()) + 30;
  std::vector<int> coins;
  RunGame(options, "upgrade-bars", [&](engine::Scene& scene) {
    scene.Build("Presser", [&](engine::SceneObject& o) {
      auto& presser = o.AddComponent<BarPresser>();
      presser.steps = steps;
      presser.coinsAfter = &coins;
    });
  });
  ASSERT_EQ(coins.size(), 2 * steps.size());
  // The shipped prices: castle 246, 417, 606 (levels 2 to 4); tower and factory 100, 229 / 246,
  // ... as their settings say. Every press paid something.
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_LT(coins[2 * i + 1], coins[2 * i])
        << steps[i].button << " press " << i % 3 << " (0 mouse, 1 touch, 2 gamepad) bought nothing";
  }
}

}  // namespace
