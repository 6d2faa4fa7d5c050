#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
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
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/client/SceneSearch.h"
#include "tests/support/client/ScreenshotSuite.h"

namespace {

// Gamepad: an SDL controller event as a pad sends it; VirtualPad: the A button of a virtual
// gamepad attached to SDL, which SDL reports through its own controller layer.
enum class Press { Mouse, Touch, Keyboard, Gamepad, VirtualPad };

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
  // Per step: the coins before the press, the price the button showed, the coins after.
  std::vector<int>* coins = nullptr;
  int start = 200;  // past the loading bar

 protected:
  void Update() override {
    const int frame = static_cast<int>(GetTime().FrameCount()) - start;
    if (frame == -kStepFrames) {
      AttachPad();  // plugged in well before it is needed
    }
    ReleasePad();
    if (frame < 0 || steps_ >= steps.size()) {
      return;
    }
    const int phase = frame % kStepFrames;
    if (phase == 0) {
      Enter();
    } else if (phase == kPressAt) {
      PressButton();
    } else if (phase == kStepFrames - 1) {
      coins->push_back(Coins());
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
    coins->push_back(Coins());  // before the press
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
    coins->push_back(Bar()->Price());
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
      case Press::Keyboard: {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        SDL_PushEvent(&e);
        break;
      }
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
      case Press::VirtualPad:
        if (pad_ != nullptr) {
          SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
          release_ = true;
        }
        break;
    }
  }
  // The virtual pad's A goes up a frame after it went down, as a thumb lets go.
  void ReleasePad() {
    if (release_ && pad_ != nullptr) {
      SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
      release_ = false;
    }
  }
  void AttachPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    pad_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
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
  SDL_Joystick* pad_ = nullptr;
  bool release_ = false;
};

// One bar's upgrade button and the ways it is pressed, one after another.
struct BarCase {
  const char* name;
  int castleLevel;  // a tower or a factory is upgraded only as far as the castle is ahead
  std::vector<Step> steps;
};

// Named by its name in a failure.
void PrintTo(const BarCase& value, std::ostream* out) {
  *out << value.name;
}

class UpgradeBarInput : public testsupport::ScreenshotSuite<testing::TestWithParam<BarCase>> {};

// On a save past the tutorial (a tower and the wood factory at level 1, the castle at the case's
// level), a bar's upgrade button is bought with the mouse, a finger, the keyboard and a gamepad in
// turn. Each bar is a test of its own, so that they run side by side.
TEST_P(UpgradeBarInput, TheButtonTakesTheMouseATouchTheKeyboardAndAGamepad) {
  testsupport::TempDir dir("hexhold-bars");
  ASSERT_TRUE(dir.Made());
  RunOptions options;
  options.dataDir = (dir.Path() / "data").string();
  std::string save =
      testsupport::ReadBytes(std::string(HEXHOLD_FIXTURE_DIR) + "/saves/tutorial-complete.json");
  const std::string castle = R"("<GetHexType>k__BackingField":1,"<GetHexLevel>k__BackingField":)";
  const size_t level = save.find(castle + "2");
  ASSERT_NE(level, std::string::npos);
  save.replace(level, castle.size() + 1, castle + std::to_string(GetParam().castleLevel));
  const std::filesystem::path file = dir.Path() / "save.json";
  testsupport::WriteBytes(file, save);
  ASSERT_EQ(SaveTransfer::Import(options.dataDir, file.string()).exitCode, 0);
  options.width = 1280;
  options.height = 720;
  options.noAds = true;
  const std::vector<Step>& steps = GetParam().steps;
  options.screenshot = (dir.Path() / "bars.png").string();
  options.frames = 200 + 60 * static_cast<int>(steps.size()) + 30;
  std::vector<int> coins;
  RunGame(options, std::string("upgrade-bars-") + GetParam().name, [&](engine::Scene& scene) {
    scene.Build("Presser", [&](engine::SceneObject& o) {
      auto& presser = o.AddComponent<BarPresser>();
      presser.steps = steps;
      presser.coins = &coins;
    });
  });
  ASSERT_EQ(coins.size(), 3 * steps.size());
  // Every press paid the price its button showed (5000 coins last for all of them).
  const char* ways[] = {"mouse", "touch", "keyboard", "gamepad", "virtual gamepad"};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GT(coins[3 * i + 1], 0);
    EXPECT_EQ(coins[3 * i] - coins[3 * i + 2], coins[3 * i + 1])
        << steps[i].button << " pressed by " << ways[static_cast<int>(steps[i].press)]
        << " bought nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Bars, UpgradeBarInput,
                         testing::Values(BarCase{"Castle",
                                                 2,
                                                 {{"CastleUpgradeButton", Press::Mouse},
                                                  {"CastleUpgradeButton", Press::Touch},
                                                  {"CastleUpgradeButton", Press::Keyboard},
                                                  {"CastleUpgradeButton", Press::Gamepad}}},
                                         BarCase{"Turret",
                                                 6,
                                                 {{"TurretUpgradeButton", Press::Mouse},
                                                  {"TurretUpgradeButton", Press::Touch},
                                                  {"TurretUpgradeButton", Press::VirtualPad}}},
                                         BarCase{"Factory",
                                                 6,
                                                 {{"FactoryUpgradeButton", Press::Mouse},
                                                  {"FactoryUpgradeButton", Press::Touch},
                                                  {"FactoryUpgradeButton", Press::Keyboard},
                                                  {"FactoryUpgradeButton", Press::VirtualPad}}}),
                         [](const testing::TestParamInfo<BarCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
