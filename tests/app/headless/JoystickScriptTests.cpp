/*
 * Tests the small script language that stands in for a player's finger. Parse or Load turns text
 * into timed commands; Feed, called with a rising time, passes the due ones to JoystickInput and,
 * when it gets a UiEventSystem, taps named buttons. The fixture holds one scene, stick and script
 * per test, and results are read from the stick's direction, a click counter and the captured log.
 * A click whose button is not there yet holds back what follows, so many of the times fed here are
 * worked out from the wait.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/headless/JoystickScript.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TempDir.h"

namespace {

TEST(JoystickScriptTest, BadLinesAreNamedAndNothingIsKept) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"move 0 1", "line 1: expected \"at <seconds>\""},
      {"at -1 stop", "line 1: expected \"at <seconds>\""},
      {"at soon stop", "line 1: expected \"at <seconds>\""},
      {"at 1 jump", "line 1: unknown command \"jump\""},
      {"at 0 stop\nat 1 move 0", "line 2: \"move\" needs two numbers"},
      {"at 1 move 0 nan", "line 1: \"move\" needs two numbers"},
      {"at 1 move 0 1 during 3", "line 1: expected \"for <seconds>\""},
      {"at 1 move 0 1 for -2", "line 1: expected \"for <seconds>\""},
      {"at 1 up now", "line 1: unexpected \"now\""},
      {"\n\n# c\nat 1 drag 5", "line 4: \"drag\" needs two numbers"},
      {"at 1 click", "line 1: \"click\" needs the name of an element"},
      {"at 1 click PlayAgainButton twice", "line 1: expected \"within <seconds>\""},
      {"at 1 click PlayAgainButton within -1", "line 1: expected \"within <seconds>\""},
      {"at 1 click PlayAgainButton within 2 3", "line 1: unexpected \"3\""},
  };
  for (const Case& c : cases) {
    JoystickScript script;
    std::string error;
    EXPECT_FALSE(JoystickScript::Parse(c.text, script, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    EXPECT_TRUE(script.Commands().empty());
  }
}

class ScriptFeedTest : public testing::Test {
 protected:
  // The scene is declared first because the references below are taken from it as the fixture is
  // built, in the order of declaration.
  engine::Scene scene;
  engine::JoystickInput& input = scene.Service<engine::JoystickInput>();
  engine::Joystick& stick = scene.CreateObject("stick").AddComponent<engine::Joystick>();
  JoystickScript script;

  // The ASSERT needs a function that returns void, and on failure it leaves only Load: the calling
  // test goes on with the script as it is.
  void Load(const char* text) {
    std::string error;
    ASSERT_TRUE(JoystickScript::Parse(text, script, error)) << error;
  }
};

// A button on a canvas, hidden until shown.
engine::SceneObject& AddButton(engine::Scene& scene, const char* name, int& clicks) {
  // Carries the button out of the Build callback, so that the function can return a reference to
  // it.
  engine::SceneObject* made = nullptr;
  scene.Build("Canvas", [&](engine::SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    engine::SceneObject& button = scene.CreateObject(name, &root);
    button.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    // The listener counts in the caller's variable, so that variable must live as long as the
    // button can still be clicked.
    button.AddComponent<engine::UiButton>().OnClicked().AddListener([&] { ++clicks; });
    made = &button;
  });
  return *made;
}

TEST_F(ScriptFeedTest, AClickTapsTheNamedButtonAndAMissingOneIsLoggedOnceItsWaitIsOver) {
  int clicks = 0;
  AddButton(scene, "OkButton", clicks);
  Load("at 0.5 click OkButton\nat 1 click NoSuchButton within 0.5\nat 1.2 move 0 1\n");
  engine::UiEventSystem& ui = scene.Service<engine::UiEventSystem>();
  engine::LogCapture log;
  script.Feed(input, 0.4, &ui);
  EXPECT_EQ(clicks, 0);
  script.Feed(input, 0.6, &ui);
  EXPECT_EQ(clicks, 1);
  script.Feed(input, 1.0, &ui);
  script.Feed(input, 1.4, &ui);
  EXPECT_FALSE(script.Finished()) << "still waiting for it";
  EXPECT_EQ(stick.Direction(), glm::vec2(0)) << "what comes after waits too";
  EXPECT_FALSE(log.Contains("NoSuchButton"));
  script.Feed(input, 1.5, &ui);
  EXPECT_TRUE(
      log.Contains("line 2: no \"NoSuchButton\" to click on the screen; it never came in 0.5 s"));
  EXPECT_TRUE(script.Finished()) << "it never came: the rest goes on as written";
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(stick.Direction().y, 1, 1e-5f);
}

// The element comes late (an ad's close button after the ad's show, a panel after its tween):
// the click waits for it, and the rest of the script comes as much later.
TEST_F(ScriptFeedTest, AClickWaitsForItsElementAndTheRestComesAsMuchLater) {
  int clicks = 0;
  engine::SceneObject& button = AddButton(scene, "AdClose", clicks);
  button.SetActive(false);
  Load("at 1 click AdClose\nat 1.5 move 1 0 for 1\n");
  engine::UiEventSystem& ui = scene.Service<engine::UiEventSystem>();
  struct Step {
    double now;
    bool shown;
    int clicks;
    float stickX;
  };
  // The click is due at 1.0 but lands at 3.0, two seconds late. The move therefore shifts from 1.5
  // to 3.5 and, lasting 1 s, ends at 4.5; the rows at 3.4 and 4.4 check the moments just before
  // each change. The script gives no "within", so the default wait has to outlast those two
  // seconds.
  const Step steps[] = {
      {1.0, false, 0, 0}, {2.5, false, 0, 0}, {3.0, true, 1, 0}, {3.4, true, 1, 0},
      {3.5, true, 1, 1},  {4.4, true, 1, 1},  {4.5, true, 1, 0},
  };
  for (const Step& step : steps) {
    // Set before Feed, so the click lands in the very step in which the button appears.
    button.SetActive(step.shown);
    script.Feed(input, step.now, &ui);
    EXPECT_EQ(clicks, step.clicks) << "at " << step.now;
    EXPECT_NEAR(stick.Direction().x, step.stickX, 1e-5f) << "at " << step.now;
  }
}

// A run without ads never shows an ad's close: the script passes its clicks over at once, each
// with one line, and the stick moves after them keep their written times (no ten-second ride in
// the last direction while it waits).
TEST_F(ScriptFeedTest, ClicksOnElementsTheRunLeavesOutPassAtOnce) {
  int clicks = 0;
  AddButton(scene, "OkButton", clicks);
  Load(
      "at 1 move 1 0\nat 1.2 click AdClose\nat 1.3 move 0 1\nat 1.5 click Close\n"
      "at 2 click OkButton\n");
  constexpr std::string_view kAds[] = {"AdClose", "Close"};
  // Given after the script is loaded and before the first Feed, so no click has begun to wait.
  script.LeaveOut(kAds, "ads are off");
  engine::UiEventSystem& ui = scene.Service<engine::UiEventSystem>();
  engine::LogCapture log;
  script.Feed(input, 1.25, &ui);
  EXPECT_TRUE(log.Contains("script line 2: \"AdClose\" never shows in this run (ads are off)"));
  script.Feed(input, 1.35, &ui);
  EXPECT_NEAR(stick.Direction().y, 1, 1e-5f) << "the move after it came on time";
  // This one Feed covers two due clicks: Close, which brings the second log line, and OkButton,
  // which is really tapped.
  script.Feed(input, 2.0, &ui);
  EXPECT_EQ(log.Count("never shows in this run"), 2u);
  EXPECT_EQ(clicks, 1) << "other elements are still clicked";
  EXPECT_TRUE(script.Finished());
}

// An ad that holds the game stops its time; the script's clock runs on at the real rate then,
// so the script reaches the click that closes it.
TEST_F(ScriptFeedTest, TheScriptsClockRunsOnWhileTheGameStandsStill) {
  int clicks = 0;
  AddButton(scene, "AdClose", clicks);
  Load("at 0.5 click AdClose\n");
  engine::UiEventSystem& ui = scene.Service<engine::UiEventSystem>();
  // Feed gets the scene's time object here, not a number, so it can go on counting when game time
  // stops. Three steps of 0.1 s bring the game to 0.3 s, short of the click at 0.5.
  for (int frame = 0; frame < 3; ++frame) {
    script.Feed(input, scene.GetTime(), &ui);
    scene.Step(0.1f);
  }
  scene.GetTime().SetTimeScale(0);  // the ad is up
  // The script needs about 0.2 s more, so ten frames are ample; the limit keeps a click that never
  // comes from looping forever.
  for (int frame = 0; frame < 10 && clicks == 0; ++frame) {
    script.Feed(input, scene.GetTime(), &ui);
    scene.Step(0.1f);
  }
  EXPECT_EQ(clicks, 1);
  // Shows that the click came by the script's own clock, since game time never got to 0.5.
  EXPECT_LT(scene.GetTime().GameTime(), 0.5);
}

TEST_F(ScriptFeedTest, MovesHoldTheStickForTheirTime) {
  // The lines are out of time order on purpose of the check: the move at 0.5 stands after the one
  // at 2 and still comes first. A move with "for 1" lets go at 1.5, while one without it holds
  // until the stop at 4. The direction 3 4 has length 5, so it becomes 0.6 0.8.
  Load(
      "# ride north, then east\n"
      "at 2 move 3 4          # cut to length 1\n"
      "at 0.5 move 0 1 for 1\n"
      "at 4 stop\n");
  struct Step {
    double now;
    glm::vec2 stick;
  };
  const Step steps[] = {{0, {0, 0}},       {0.5, {0, 1}},       {1.2, {0, 1}}, {1.5, {0, 0}},
                        {2, {0.6f, 0.8f}}, {3.9, {0.6f, 0.8f}}, {4, {0, 0}}};
  for (const Step& s : steps) {
    script.Feed(input, s.now);
    EXPECT_NEAR(stick.Direction().x, s.stick.x, 1e-5f) << "at " << s.now;
    EXPECT_NEAR(stick.Direction().y, s.stick.y, 1e-5f) << "at " << s.now;
  }
  EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptFeedTest, FingerCommandsReachTheJoystick) {
  // With the centre at 100 and a radius of 50, the drag to 150 is one full radius to the right, so
  // x comes to 1.
  stick.backgroundCenter = {100, 100};
  stick.backgroundRadius = 50;
  Load(
      "at 0 down 100 100\n"
      "at 0.1 drag 150 100\n"
      "at 0.2 up\n");
  script.Feed(input, 0);
  EXPECT_TRUE(stick.IsHeld());
  script.Feed(input, 0.1);
  EXPECT_NEAR(stick.Direction().x, 1, 1e-5f);
  script.Feed(input, 0.25);
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_EQ(stick.Direction(), glm::vec2(0));
}

TEST(JoystickScriptTest, LoadsAFileAndReportsAMissingOne) {
  const testsupport::TempDir temp("hexhold-script");
  ASSERT_TRUE(temp.Made());
  const std::filesystem::path& dir = temp.Path();
  const std::string path = (dir / "ride.txt").string();
  std::ofstream(path) << "at 0.5 move 0 1 for 3\n";
  JoystickScript script;
  std::string error;
  ASSERT_TRUE(JoystickScript::Load(path, script, error)) << error;
  ASSERT_EQ(script.Commands().size(), 1u);
  EXPECT_EQ(script.Commands()[0].duration, 3);

  EXPECT_FALSE(JoystickScript::Load((dir / "missing.txt").string(), script, error));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos);
  // Opening the stream again empties the file, so the bad command is its only line. The error must
  // name the file as well as the line.
  std::ofstream(path) << "at 0 fly\n";
  EXPECT_FALSE(JoystickScript::Load(path, script, error));
  EXPECT_NE(error.find("ride.txt, line 1"), std::string::npos) << error;
}

}  // namespace
