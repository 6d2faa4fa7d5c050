/*
 * Drives the UI event system with synthetic pointer presses, gamepad moves and back key presses,
 * and checks which widget answers. Each test builds widgets on a canvas in a fresh scene, sends
 * input straight to the event system, and reads the result from a shared list of clicked names or
 * from the widget's own state. Pointer input needs no frame step here, while the destroy and back
 * key tests step the scene so that their change takes effect. A second fixture puts modal windows
 * over the same canvas to check that input stays with the topmost one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModal.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"

namespace {

using engine::SceneObject;
using engine::UiButton;
using engine::UiRect;

// A 1920x1080 screen canvas (one canvas unit is one pixel, y up in the model, y down on screen).
class UiInput : public testing::Test {
 protected:
  engine::Scene scene;
  // Bound to the scene's own service, so scene has to stay declared above this member: members are
  // initialised in declaration order.
  engine::UiEventSystem& events = scene.Service<engine::UiEventSystem>();
  SceneObject* canvas = nullptr;
  std::vector<std::string> clicks;

  // The view is set as well as the canvas, since screen points are turned into canvas points
  // through it; At() relies on its height being 1080.
  void SetUp() override {
    canvas = &scene.Build("Canvas", [](SceneObject& o) { o.AddComponent<engine::UiCanvas>(); });
    events.SetView(engine::UiView{});
  }

  // A button whose lower-left corner is at (x, y) in canvas units, 100x50.
  UiButton& AddButton(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject(name, parent != nullptr ? parent : canvas);
    o.AddComponent<UiRect>().Place({0, 0}, {x, y}, {100, 50});
    auto& button = o.AddComponent<UiButton>();
    // The name is captured by value because the listener outlives the caller's string. Clicks are
    // recorded in the order they fire, so tests can compare order as well as count.
    button.OnClicked().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  // Screen point of a canvas point (y flipped).
  static glm::vec2 At(float x, float y) { return {x, 1080 - y}; }

  // Ignores whether the press was taken, so it can also be aimed at a spot where nothing should
  // react.
  void Click(glm::vec2 at) {
    events.PointerDown(0, at);
    events.PointerUp(0, at);
  }
};

TEST_F(UiInput, PressAndReleaseOverAButtonClicksItOnce) {
  AddButton("Play", 100, 100);
  EXPECT_TRUE(events.PointerDown(0, At(150, 120)));
  EXPECT_TRUE(clicks.empty());  // not on press
  // The release is 10 units right and 5 up from the press, but still inside the button (x 100 to
  // 200, y 100 to 150), so small finger movement keeps the click.
  events.PointerUp(0, At(160, 125));
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(UiInput, ReleasingElsewhereOrCancellingDoesNotClick) {
  AddButton("Play", 100, 100);
  events.PointerDown(0, At(150, 120));
  events.PointerUp(0, At(600, 600));
  events.PointerDown(1, At(150, 120));
  events.PointerCancel(1);
  // The release lands on the button itself, so only the earlier cancel can be what stops the
  // click.
  events.PointerUp(1, At(150, 120));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInput, PressesOutsideTheUiAreLeftForTheJoystick) {
  AddButton("Play", 100, 100);
  SceneObject& art = scene.CreateObject("Decoration", canvas);
  art.AddComponent<UiRect>().Place({0, 0}, {500, 500}, {200, 200});
  art.AddComponent<engine::UiImage>();  // not a raycast target: presses go through
  EXPECT_FALSE(events.PointerDown(0, At(600, 600)));
  EXPECT_FALSE(events.IsPointerCaptured(0));
  // With the flag on, the same image takes the same press, although it has no click handler:
  // blocking the joystick does not depend on being a button.
  art.GetComponent<engine::UiImage>()->SetRaycastTarget(true);
  EXPECT_TRUE(events.PointerDown(0, At(600, 600)));
  events.PointerUp(0, At(600, 600));
  EXPECT_TRUE(clicks.empty());
}

// The point (140, 130) lies in all three rectangles, which start at 100, 120 and 130 across.
// Hiding the overlay canvas uncovers Above, and (105, 105) lies in Below alone, so each click has
// one expected taker.
TEST_F(UiInput, TheTopmostWidgetTakesThePress) {
  AddButton("Below", 100, 100);
  AddButton("Above", 120, 110);  // later sibling: drawn over the first
  SceneObject& overlay = scene.Build(
      "Overlay", [](SceneObject& o) { o.AddComponent<engine::UiCanvas>().SetSortOrder(5); });
  AddButton("Overlay", 130, 115, &overlay);
  Click(At(140, 130));
  overlay.SetActive(false);
  Click(At(140, 130));
  Click(At(105, 105));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Overlay", "Above", "Below"}));
}

TEST_F(UiInput, ClickByNameTapsTheOneOnShowOfThoseSoNamed) {
  UiButton& free = AddButton("Ok", 100, 100);
  UiButton& disabled = AddButton("Ok", 300, 100);
  disabled.SetInteractable(false);
  AddButton("Ok", 500, 100);
  AddButton("Cover", 500, 100);  // drawn over the third
  free.OnClicked().AddListener([this] { clicks.push_back("the free one"); });
  EXPECT_TRUE(events.ClickByName("Ok"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "the free one"}));
  free.Owner().SetActive(false);
  clicks.clear();
  // Each Ok is now out of reach for a different reason: the first is hidden, the second disabled,
  // the third covered by a button of the same rectangle.
  EXPECT_FALSE(events.ClickByName("Ok"));
  EXPECT_FALSE(events.ClickByName("Nothing"));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInput, ADisabledButtonSwallowsThePressWithoutClicking) {
  UiButton& button = AddButton("Upgrade", 100, 100);
  button.SetInteractable(false);
  // The press still counts as taken, so a tap on a greyed button does not leak through to the game
  // behind it.
  EXPECT_TRUE(events.PointerDown(0, At(150, 120)));
  events.PointerUp(0, At(150, 120));
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(button.VisualState(), engine::UiSelectable::State::Disabled);
  button.SetInteractable(true);
  Click(At(150, 120));
  EXPECT_EQ(clicks, std::vector<std::string>{"Upgrade"});
}

TEST_F(UiInput, AButtonOnAHiddenPanelCannotBeClicked) {
  SceneObject& panel = scene.CreateObject("Settings", canvas);
  panel.AddComponent<UiRect>().Stretch();
  AddButton("Close", 100, 100, &panel);
  // Only the parent is switched off; the button's own active flag is untouched, so hit testing has
  // to respect the whole chain of parents.
  panel.SetActive(false);
  EXPECT_FALSE(events.PointerDown(0, At(150, 120)));
  events.PointerUp(0, At(150, 120));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInput, AButtonDestroyedWhilePressedIsNotClicked) {
  UiButton& button = AddButton("Gone", 100, 100);
  events.PointerDown(0, At(150, 120));
  scene.Destroy(button.Owner());
  // The step comes between press and release so that the button is gone while the pointer is still
  // down; the release must not reach for it.
  scene.Step(0.016f);
  events.PointerUp(0, At(150, 120));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInput, ToggleFlipsOnClickAndShowsItsCheckMark) {
  SceneObject& o = scene.CreateObject("Music", canvas);
  o.AddComponent<UiRect>().Place({0, 0}, {100, 100}, {80, 80});
  auto& toggle = o.AddComponent<engine::UiToggle>();
  SceneObject& mark = scene.CreateObject("Check", &o);
  toggle.SetCheckMark(&mark);
  std::vector<bool> values;
  toggle.OnValueChanged().AddListener([&](bool on) { values.push_back(on); });
  EXPECT_FALSE(mark.ActiveSelf());
  Click(At(140, 140));
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(mark.ActiveSelf());
  toggle.SetIsOn(true);                // same value: no notification
  toggle.SetIsOnWithoutNotify(false);  // silent change
  EXPECT_FALSE(mark.ActiveSelf());
  // The silent change left the toggle off, so this click turns it on again. That is why the list
  // holds true twice and no false.
  Click(At(140, 140));
  EXPECT_EQ(values, (std::vector<bool>{true, true}));
}

TEST_F(UiInput, AnInteractableSliderFollowsTheDragAndAProgressBarDoesNot) {
  SceneObject& o = scene.CreateObject("Volume", canvas);
  o.AddComponent<UiRect>().Place({0, 0}, {100, 100}, {400, 40});
  auto& slider = o.AddComponent<engine::UiSlider>();
  SceneObject& fill = scene.CreateObject("Fill", &o);
  auto& fillRect = fill.AddComponent<UiRect>();
  fillRect.Stretch();
  slider.SetFillRect(&fillRect);
  slider.SetRange(0, 10);
  events.PointerDown(0, At(200, 120));  // a quarter along
  EXPECT_FLOAT_EQ(slider.Value(), 0);   // progress bars are not interactable
  events.PointerUp(0, At(200, 120));
  slider.SetInteractable(true);
  events.PointerDown(0, At(200, 120));
  // The slider spans x 100 to 500, so a press at 200 is (200 - 100) / 400 = 0.25 of the way, or
  // 2.5 on the range 0 to 10.
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  events.PointerMove(0, At(900, 120));  // dragged past the end: clamped
  EXPECT_FLOAT_EQ(slider.Value(), 10);
  EXPECT_FLOAT_EQ(fillRect.AnchorMax().x, 1);
  events.PointerUp(0, At(900, 120));
}

TEST_F(UiInput, GamepadSelectsNavigatesAndSubmits) {
  AddButton("TopLeft", 100, 900);
  AddButton("TopRight", 900, 900);
  AddButton("Bottom", 100, 100);
  events.Navigate({1, 0});  // nothing selected yet: the top-left widget is taken first
  ASSERT_NE(events.Selected(), nullptr);
  EXPECT_EQ(events.Selected()->Owner().Name(), "TopLeft");
  events.Navigate({1, 0});
  EXPECT_EQ(events.Selected()->Owner().Name(), "TopRight");
  // Bottom is 800 units to the left as well, but it is the only widget lower down, so it is still
  // chosen.
  events.Navigate({0, 1});  // screen down
  EXPECT_EQ(events.Selected()->Owner().Name(), "Bottom");
  events.Navigate({0, 1});  // nothing further down: stays
  EXPECT_EQ(events.Selected()->Owner().Name(), "Bottom");
  events.Submit();
  EXPECT_EQ(clicks, std::vector<std::string>{"Bottom"});
}

TEST_F(UiInput, WorldSpaceButtonsAreHitWhereTheyAreSeen) {
  // The canvas lies flat, facing the camera above. At 100 canvas units per world unit the button
  // is 1 by 0.5 units, and at 50 pixels per unit its centre at x 4 falls on pixel 500 + 4 * 50 =
  // 700. So a click at 650 misses and one at 700 hits.
  SceneObject& bar = scene.Build("Bar", [&](SceneObject& o) {
    o.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::WorldSpace);
    o.AddComponent<UiRect>().SetSizeDelta({200, 100});  // 2 x 1 world units
  });
  bar.SetPosition({4, 0, 0});
  bar.SetLocalEulerAngles({90, 0, 0});
  // The second Place replaces the corner placement made by AddButton, centring the button on the
  // bar.
  AddButton("Upgrade", 0, 0, &bar)
      .Owner()
      .GetComponent<UiRect>()
      ->Place({0.5f, 0.5f}, {0, 0}, {100, 50});
  // Top-down camera, 20 units across 1000 pixels: the button spans x 3.5..4.5 = 675..725 px.
  events.SetView(engine::UiView::Orthographic({0, 50, 0}, engine::MathUtil::Euler({90, 0, 0}), 10,
                                              {1000, 1000}));
  Click({650, 500});
  EXPECT_TRUE(clicks.empty());
  Click({700, 505});
  EXPECT_EQ(clicks, std::vector<std::string>{"Upgrade"});
}

// A settings window with two buttons over a game button, and a quit dialog over both: the
// keyboard's selection and Enter stay in the topmost window; the back key closes the topmost
// window that closes by it, and one that does not lets the key pass on.
class ModalInput : public UiInput {
 protected:
  SceneObject* settings = nullptr;
  SceneObject* dialog = nullptr;
  int closedSettings = 0;

  void SetUp() override {
    // The base set-up goes first: it makes the canvas that the button and windows are parented to.
    UiInput::SetUp();
    AddButton("GameButton", 100, 900);
    settings = &Window("Settings", 600, 300);
    settings->AddComponent<engine::UiModal>().SetBack([this] {
      ++closedSettings;
      settings->SetActive(false);
    });
    AddButton("Music", 650, 700, settings);
    AddButton("SceneScale50", 1300, 700, settings);
    dialog = &Window("QuitDialog", 700, 400);
    dialog->AddComponent<engine::UiModal>();  // closed by whoever hears the back key
    AddButton("Stay", 900, 500, dialog);
    // The dialog starts hidden, so settings is the topmost window until a test shows the dialog.
    dialog->SetActive(false);
  }

  SceneObject& Window(const std::string& name, float x, float y) {
    SceneObject& o = scene.CreateObject(name, canvas);
    o.AddComponent<UiRect>().Place({0, 0}, {x, y}, {800, 500});
    return o;
  }

  std::string Selected() const {
    // An empty name stands for no selection, so a failed expectation prints a mismatch instead of
    // dereferencing null.
    return events.Selected() != nullptr ? events.Selected()->Owner().Name() : "";
  }
};

TEST_F(ModalInput, SelectionAndEnterStayInTheTopmostWindow) {
  struct Step {
    glm::ivec2 direction;
    const char* selected;
  };
  events.Navigate({1, 0});
  EXPECT_EQ(Selected(), "Music") << "the settings window is on top, the game button behind it";
  // The second step left has nowhere to go within the window and keeps Music, as does the step up;
  // the game button behind must not be picked.
  const Step inSettings[] = {
      {{1, 0}, "SceneScale50"}, {{-1, 0}, "Music"}, {{-1, 0}, "Music"}, {{0, -1}, "Music"}};
  for (const Step& step : inSettings) {
    events.Navigate(step.direction);
    EXPECT_EQ(Selected(), step.selected);
  }
  dialog->SetActive(true);
  // The selection was last on Music, now behind the dialog, so Enter has to check the topmost
  // window again and not just press what was selected.
  events.Submit();
  EXPECT_TRUE(clicks.empty()) << "Enter does not press a button behind the dialog";
  for (const glm::ivec2 direction : {glm::ivec2{-1, 0}, glm::ivec2{1, 0}, glm::ivec2{0, -1}}) {
    events.Navigate(direction);  // Shift+Tab, Tab, up: never behind the dialog
    EXPECT_EQ(Selected(), "Stay");
  }
  events.Submit();
  EXPECT_EQ(clicks, std::vector<std::string>{"Stay"});
}

TEST_F(ModalInput, TheBackKeyClosesTheTopmostWindowFirst) {
  auto& back = scene.Service<engine::BackKey>();
  scene.Step(0.016f);
  dialog->SetActive(true);
  back.Press();  // the dialog does not close by itself: the key goes on
  scene.Step(0.016f);
  EXPECT_TRUE(back.WentDownThisFrame());
  // The settings window has a back handler, yet stays open: a dialog above it that does not handle
  // the key still shields it.
  EXPECT_EQ(closedSettings, 0);
  dialog->SetActive(false);
  back.Press();  // the settings window takes it and closes
  scene.Step(0.016f);
  EXPECT_FALSE(back.WentDownThisFrame());
  EXPECT_EQ(closedSettings, 1);
  EXPECT_FALSE(settings->ActiveSelf());
  back.Press();  // nothing modal left: the key goes on
  scene.Step(0.016f);
  EXPECT_TRUE(back.WentDownThisFrame());
  EXPECT_EQ(closedSettings, 1);
}

TEST_F(UiInput, AWidgetShrunkToNothingIsNotSelected) {
  AddButton("Shown", 100, 100);
  UiButton& closing = AddButton("Closing", 100, 900);
  // At the top left, Closing would be the first pick of an empty selection. It is still active, so
  // only its zero scale rules it out.
  closing.Owner().SetLocalScale(glm::vec3(0));  // a window scaled out, not yet hidden
  events.Navigate({1, 0});
  EXPECT_EQ(events.Selected()->Owner().Name(), "Shown");
}

}  // namespace
