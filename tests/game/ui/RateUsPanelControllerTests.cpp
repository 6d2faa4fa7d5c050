/*
 * Presses each answer button of a rate-us panel and checks what reaches the player's record, the
 * URL opener and the panel's visibility. RateUsFixture links the panel to an in-memory store, a
 * frozen clock and a RecordingOpener, then shows it, so a test only clicks and reads the results.
 * One test walks through the three answers; the other feeds package identifiers that must not end
 * up in a link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/core/JsonDateTime.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/RateUsPanelController.h"

namespace {

using UserInterface::RateUsPanelController;

// A fixed instant, 1,700,000,000 seconds after the Unix epoch in ticks, lets the stored date be
// compared for exact equality.
const Common::JsonDateTime kNow(Common::JsonDateTime::kUnixEpochTicks +
                                1700000000LL * Common::JsonDateTime::kTicksPerSecond);

class RecordingOpener : public engine::UrlOpener {
 public:
  std::vector<std::string> opened;

 protected:
  // Nothing is launched; an empty list therefore means that no URL got as far as this override.
  bool OpenAllowed(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
};

struct RateUsFixture {
  explicit RateUsFixture(const std::string& packageId) : app("1.0", packageId) {
    players.SetKeyValueStore(&store);
    players.SetClock([] { return kNow; });
    engine::SceneObject& object = scene.Build("RateUs", [&](engine::SceneObject& root) {
      panel = &root.AddComponent<RateUsPanelController>();
      panel->playerStorageSO = &players;
      panel->appInfo = &app;
      panel->urlOpener = &opener;
      panel->panelContainer = scene.CreateObject("Container", &root);
      for (auto* ref : {&panel->goodButton, &panel->notGoodButton, &panel->closeGoodButton}) {
        *ref = scene.CreateObject("Button", &root).AddComponent<engine::UiButton>();
      }
    });
    (void)object;
    panel->Show();
  }

  // Members are destroyed in reverse order, so the scene and its panel go before the storage, app
  // info and opener the panel points to.
  engine::MemoryKeyValueStore store;
  Common::PlayerStorage players;
  engine::NullAppInfo app;
  RecordingOpener opener;
  engine::Scene scene;
  RateUsPanelController* panel = nullptr;
};

TEST(RateUsPanelTest, EveryAnswerStoresTheAttemptOnlyTheGoodOneRatesAndOpensTheStore) {
  struct Case {
    const char* what;
    engine::Ref<engine::UiButton> RateUsPanelController::*button;
    bool rated;
  };
  const Case cases[] = {{"good", &RateUsPanelController::goodButton, true},
                        {"not good", &RateUsPanelController::notGoodButton, false},
                        {"close", &RateUsPanelController::closeGoodButton, false}};
  for (const Case& c : cases) {
    // A new fixture for each case, because a click leaves the rating flag set and the panel
    // hidden.
    RateUsFixture f("com.hexhold.game");
    (f.panel->*c.button)->OnClick();
    const Common::Player& player = f.players.ConcretePlayer();
    EXPECT_EQ(player.IsRateUs, c.rated) << c.what;
    EXPECT_EQ(player.DateLastRateTry(), kNow) << c.what;
    EXPECT_EQ(f.opener.opened,
              c.rated ? std::vector<std::string>{"market://details?id=com.hexhold.game"}
                      : std::vector<std::string>{})
        << c.what;
    EXPECT_FALSE(f.panel->Visible()) << c.what;
  }
}

TEST(RateUsPanelTest, APackageIdentifierThatIsNoPlainNameNeverReachesTheLink) {
  for (const char* id : {"com.example&x=1", "", "com..game", "a/b", "com.game ", ".com"}) {
    RateUsFixture f(id);
    f.panel->goodButton->OnClick();
    EXPECT_TRUE(f.opener.opened.empty()) << id;
    // The rating still counts when the link is withheld: the two outcomes are independent.
    EXPECT_TRUE(f.players.ConcretePlayer().IsRateUs) << id;
  }
  EXPECT_TRUE(RateUsPanelController::IsPackageId("com.hexhold.game_2"));
}

}  // namespace
