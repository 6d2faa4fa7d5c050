/*
 * Checks the on-screen resource counters inside a whole running test game. The tests change the
 * player's counts with AddResource, GetResource (which takes away) and LoadPlayer, and the
 * counters react by sliding in, changing their number or sliding out. Slides take time, so the
 * game is stepped before a resting state is read. A change that comes while a slide is running is
 * treated differently from one at rest, which makes the order of changes and steps matter.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Player.h"
#include "game/resources/ResourceViewer.h"
#include "game/resources/ResourcesStorage.h"
#include "tests/support/ResourceRecord.h"
#include "tests/support/TestIsland.h"

namespace {

using Common::ResourceType;
using Environment::HexState;
using Environment::HexType;
using ResourcesCode::ResourceViewer;
using testisland::TestGame;
using testisland::Tile;

// A game whose catalogue knows coins and wood (not stone); a new player holds 200 coins.
class ResourceViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set before Start, so that the game starts with this catalogue.
    game.assets.resources = ResourcesCode::ResourcesStorage(
        {testsupport::ResourceRecord(ResourceType::Coin, "CoinPiece"),
         testsupport::ResourceRecord(ResourceType::Wood, "WoodPiece")});
    game.Start();
    game.Step(5);  // the counters of kinds not held have slid away
  }
  // Searches all root objects, inactive ones included, because a hidden counter is an inactive
  // object. It returns null for a kind without a counter, so Shown and Text may only be asked
  // about kinds that have one.
  ResourceViewer* Counter(ResourceType type) {
    std::vector<ResourceViewer*> all;
    for (size_t i = 0; i < game.scene.RootCount(); ++i) {
      game.scene.Root(i).GetComponentsInChildren<ResourceViewer>(all, true);
    }
    for (ResourceViewer* viewer : all) {
      if (viewer->resourceType == type) {
        return viewer;
      }
    }
    return nullptr;
  }
  bool Shown(ResourceType type) { return Counter(type)->Owner().ActiveSelf(); }
  std::string Text(ResourceType type) { return Counter(type)->viewerText->Text(); }

  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open)}};
};

TEST_F(ResourceViewerTest, ACounterSlidesInWithItsCountAndOutKeepingItWhenTheCountGoes) {
  EXPECT_TRUE(Shown(ResourceType::Coin));
  EXPECT_EQ(Text(ResourceType::Coin), "200");
  ASSERT_FALSE(Shown(ResourceType::Wood));

  game.GetPlayer().AddResource(ResourceType::Wood, 5);
  EXPECT_TRUE(Shown(ResourceType::Wood));
  EXPECT_TRUE(Counter(ResourceType::Wood)->InMotion());
  // No step has been made since the change, so the container is still at its starting place, -150;
  // it comes to rest at 150.
  EXPECT_FLOAT_EQ(Counter(ResourceType::Wood)->viewerContainer->AnchoredX(), -150);
  game.Step(4);
  EXPECT_FLOAT_EQ(Counter(ResourceType::Wood)->viewerContainer->AnchoredX(), 150);
  EXPECT_EQ(Text(ResourceType::Wood), "5");

  game.GetPlayer().GetResource(ResourceType::Wood, 5);
  EXPECT_TRUE(Shown(ResourceType::Wood));  // sliding out
  // The number keeps the old 5 while sliding out rather than dropping to 0.
  EXPECT_EQ(Text(ResourceType::Wood), "5");
  game.Step(4);
  EXPECT_FALSE(Shown(ResourceType::Wood));
  // Once hidden, the container is back at its resting place of 150, not left where the slide out
  // ended.
  EXPECT_FLOAT_EQ(Counter(ResourceType::Wood)->viewerContainer->AnchoredX(), 150);
}

TEST_F(ResourceViewerTest, AChangeDuringASlideUpdatesTheNumberWithoutTurningTheSlide) {
  game.GetPlayer().AddResource(ResourceType::Wood, 3);
  game.GetPlayer().GetResource(ResourceType::Wood, 3);  // falls to 0 while sliding in
  // The count stays at 0, but adding nothing still reaches the counter as a change.
  game.GetPlayer().AddResource(ResourceType::Wood, 0);
  game.Step(4);
  EXPECT_TRUE(Shown(ResourceType::Wood));  // stays until the next change of wood
  // The number is still 3 because the fall to 0 during the slide is not written.
  EXPECT_EQ(Text(ResourceType::Wood), "3");
  // The same empty change as before, but now the counter is at rest, so the count of 0 makes it
  // slide out.
  game.GetPlayer().AddResource(ResourceType::Wood, 0);
  game.Step(4);
  EXPECT_FALSE(Shown(ResourceType::Wood));
}

TEST_F(ResourceViewerTest, AKindTheCatalogueDoesNotKnowIsNeverShown) {
  ResourceViewer* stone = nullptr;
  // This counter is wired by hand, with its kind and both storages set inside the build callback.
  game.scene.Build("Stone counter", [&](engine::SceneObject& root) {
    stone = &root.AddComponent<ResourceViewer>();
    stone->resourceType = ResourceType::Stone;
    stone->resourcesStorageSO = &game.assets.resources;
    stone->playerStorageSO = &game.parts.session->Players();
  });
  // The player does hold 4 stone, so it is the lack of a catalogue record that keeps the counter
  // hidden.
  game.GetPlayer().AddResource(ResourceType::Stone, 4);
  game.Step(4);
  EXPECT_FALSE(stone->Owner().ActiveSelf());
}

TEST_F(ResourceViewerTest, ALoadedSaveShowsItsCountsThoughNothingChanged) {
  game.GetPlayer().AddResource(ResourceType::Wood, 12);
  game.parts.session->Players().SavePlayer();
  // Lets the slide in finish, since a fall to 0 during it would leave the counter on screen.
  game.Step(4);
  game.GetPlayer().GetResource(ResourceType::Wood, 12);
  game.Step(4);
  ASSERT_FALSE(Shown(ResourceType::Wood));
  // Brings back the saved 12 wood without an AddResource call, and the counter must still notice.
  game.parts.session->Players().LoadPlayer();
  game.Step(4);
  EXPECT_TRUE(Shown(ResourceType::Wood));
  EXPECT_EQ(Text(ResourceType::Wood), "12");
}

}  // namespace
