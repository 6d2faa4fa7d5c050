/*
 * Checks how UIController turns requests on its static channels into Show and Hide calls on the
 * panels of a scene. Each JournalPanel adds a line to one shared journal, so a test can compare
 * which panels were called and in what order. Panels are visited in the order AddPanel made them,
 * which makes the order of setup lines part of each expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/ui/PanelController.h"
#include "game/ui/UIController.h"

namespace {

using UserInterface::PanelController;
using UserInterface::UIController;
using UserInterface::UIPanelType;

// A panel that writes every Show and Hide into a shared journal.
class JournalPanel : public PanelController {
 public:
  JournalPanel(UIPanelType type, std::string name, std::vector<std::string>& journal)
      : PanelController(type), name_(std::move(name)), journal_(journal) {}
  void Show() override {
    PanelController::Show();
    journal_.push_back("show " + name_);
  }
  void Hide() override {
    PanelController::Hide();
    journal_.push_back("hide " + name_);
  }

 private:
  std::string name_;
  // Held by reference so that all panels write into the fixture's one journal, which keeps the
  // order of calls across panels.
  std::vector<std::string>& journal_;
};

class UIControllerTest : public testing::Test {
 protected:
  // Builds the panel's object with a child container and hands that to the panel, so showing and
  // hiding has something to act on.
  JournalPanel& AddPanel(UIPanelType type, const std::string& name) {
    engine::SceneObject& object = scene.CreateObject(name);
    engine::SceneObject& container = scene.CreateObject(name + " container", &object);
    auto& panel = object.AddComponent<JournalPanel>(type, name, journal);
    panel.panelContainer = container;
    return panel;
  }

  engine::Scene scene;
  std::vector<std::string> journal;
  // Made from scene by its initialiser, so it must stay declared after it.
  UIController& controller = scene.CreateObject("UI").AddComponent<UIController>();
};

TEST_F(UIControllerTest, AloneVisitsEveryPanelInRegistrationOrder) {
  auto& game = AddPanel(UIPanelType::Game, "game");
  auto& result = AddPanel(UIPanelType::LevelResult, "result");
  auto& promo = AddPanel(UIPanelType::Promo, "promo");

  UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);

  EXPECT_EQ(journal, (std::vector<std::string>{"hide game", "show result", "hide promo"}));
  EXPECT_FALSE(game.Visible());
  EXPECT_TRUE(result.Visible());
  EXPECT_FALSE(promo.Visible());

  journal.clear();
  // No panel here has the type None, so asking for it alone hides all three.
  UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
  EXPECT_EQ(journal, (std::vector<std::string>{"hide game", "hide result", "hide promo"}));
}

TEST_F(UIControllerTest, AlongShowsTheFirstPanelOfTheTypeAndTouchesNoOther) {
  AddPanel(UIPanelType::Game, "game").Show();
  AddPanel(UIPanelType::Main, "main one");
  AddPanel(UIPanelType::Main, "main two");
  journal.clear();

  // Two panels have the type Main and only the first is shown. No panel has the type GDPR, so the
  // second request adds nothing, and the visible game panel gets no Hide.
  UIController::ShowUIPanelAlongAction.Raise(UIPanelType::Main);
  UIController::ShowUIPanelAlongAction.Raise(UIPanelType::GDPR);

  EXPECT_EQ(journal, (std::vector<std::string>{"show main one"}));
}

TEST_F(UIControllerTest, TwoPanelsOfOneTypeAndAPanelRegisteredTwiceAreAllShown) {
  auto& twice = AddPanel(UIPanelType::Game, "hud");
  // A second Init registers the same panel again. Registrations are not merged, so "show hud"
  // appears twice in the journal.
  twice.Init();
  AddPanel(UIPanelType::Game, "second hud");

  controller.ShowPanelAlone(UIPanelType::Game);

  EXPECT_EQ(journal, (std::vector<std::string>{"show hud", "show hud", "show second hud"}));
}

TEST_F(UIControllerTest, ADestroyedPanelIsSkipped) {
  auto& gone = AddPanel(UIPanelType::Game, "gone");
  AddPanel(UIPanelType::Promo, "promo");
  const size_t before = UIController::PanelCount(scene);
  scene.Destroy(gone.Owner());
  // Destroy only marks the object; the flush removes it, and only then must the controller skip it
  // and the count drop.
  scene.FlushDestroyed();

  controller.ShowPanelAlone(UIPanelType::Game);

  EXPECT_EQ(journal, (std::vector<std::string>{"hide promo"}));
  EXPECT_EQ(UIController::PanelCount(scene), before - 1);
}

TEST_F(UIControllerTest, ADisabledSwitchboardIgnoresTheChannels) {
  AddPanel(UIPanelType::Game, "game");
  controller.SetEnabled(false);
  UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
  EXPECT_TRUE(journal.empty());
  // Disabling takes the controller off the channel altogether, rather than leaving it subscribed
  // and ignoring what arrives.
  EXPECT_FALSE(UIController::ShowUIPanelAloneAction.HasSubscribers());
}

}  // namespace
