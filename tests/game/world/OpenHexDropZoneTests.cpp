/*
 * Runs one payment zone frame by frame in a bare scene and checks how it takes coins, when it
 * stops and how its ring and label react. The fixture wires a flight pool, a hero and the zone by
 * hand around one player storage and one resource catalogue. A test sets a price with Init, moves
 * the hero into the trigger and steps the scene. Results are read from the price left on the tile
 * record, the player's coins and the floating amounts caught by a probe.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiText.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Hex.h"
#include "game/core/Tags.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/resources/FlyingPieceLayout.h"
#include "game/resources/ResourceMover.h"
#include "game/resources/ResourceNodeBuilder.h"
#include "game/resources/ResourcePoolController.h"
#include "game/resources/ResourcesStorage.h"
#include "game/ui/InfoSplashController.h"
#include "game/world/OpenHexDropZone.h"
#include "tests/support/TestIsland.h"

namespace {

using Common::ResourceType;
using Environment::OpenHexDropZone;
using testisland::ChannelProbe;

constexpr float kFrame = 1.0f / 60.0f;

ResourcesCode::Resource CoinRecord() {
  ResourcesCode::Resource record;
  record.ResourceType = ResourceType::Coin;
  record.Icon = "icons/coin.png";
  // Has to equal the name of the piece template registered in SetUp, since this name links the
  // resource to the piece that flies.
  record.ResourceMover = "CoinPiece";
  return record;
}

// A payment zone at the origin (trigger radius 1) with its ring, label and drop point, a hero far
// away, the flight pool, and a tile record whose opening is counted.
class DropZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::Global().Seed(3);
    ResourcesCode::FlyingPieceLayout coin;
    coin.name = "CoinPiece";
    ResourcesCode::ResourceNodeBuilder::AddPieceTemplate(scene, coin);
    scene.Build("Pool", [&](engine::SceneObject& root) {
      pool = &root.AddComponent<ResourcesCode::ResourcePoolController>();
      pool->resourcesStorageSO = &catalogue;
    });
    scene.Build("Hero", [&](engine::SceneObject& root) {
      root.SetTag(std::string(Common::Tags::Player));
      root.SetPosition({20, 0, 0});
      engine::Collider::AddSphere(root, 0.5f, false);
      auto& controller = root.AddComponent<PlayerCode::PlayerController>();
      controller.dependencyContainerSO = &container;
      controller.playerStorageSO = &players;
      controller.resPoint = scene.CreateObject("ResPoint", &root);
      controller.resPoint->SetLocalPosition({0, 1.5f, 0});
    });
    hero = &scene.Find("Hero")->GetComponent<PlayerCode::PlayerController>()->Owner();
    scene.Build("Zone", [&](engine::SceneObject& root) {
      // With the hero's radius of 0.5, contact lasts while the centres are less than 1.5 apart.
      // Positions 1.8, 2.0 and 2.5 used below are therefore outside the trigger.
      engine::Collider::AddSphere(root, 1.0f, true);
      zone = &root.AddComponent<OpenHexDropZone>();
      zone->dependencyContainerSO = &container;
      zone->playerStorageSO = &players;
      zone->resourcesStorageSO = &catalogue;
      zone->borderColor = {1, 0.8f, 0.1f, 1};
      engine::SceneObject& ring = scene.CreateObject("Ring", &root);
      ring.AddComponent<engine::Visual>(engine::Visual::Shape::Cylinder, glm::vec3(2, 0.5f, 2),
                                        engine::Color::White());
      ring.SetLocalScale(OpenHexDropZone::kRingScale);
      zone->contactImage = ring;
      engine::SceneObject& label = scene.CreateObject("Price", &root);
      zone->priceText = label.AddComponent<engine::UiText>();
      zone->dropPosition = scene.CreateObject("Drop", &root);
      zone->dropPosition->SetLocalPosition({0, 0.5f, 1});
    });
    SetCoins(500);
  }

  void Init(int price) {
    hex->SetZonePrice(price);
    zone->Init(hex, [this] {
      ++opened;
      openedAt = scene.GetTime().GameTime();
    });
  }
  void SetCoins(int coins) {
    Common::Player& player = players.ConcretePlayer();
    // Takes out the whole balance first, so the player ends with exactly `coins`, and a balance of
    // INT_MAX can be set without overflowing.
    player.GetResource(ResourceType::Coin, player.HaveResources(ResourceType::Coin));
    player.AddResource(ResourceType::Coin, coins);
  }
  int Coins() { return players.ConcretePlayer().HaveResources(ResourceType::Coin); }
  // Puts the hero at `x` on the zone's axis; trigger contacts change at the next physics step.
  void RideTo(float x) { hero->SetPosition({x, 0, 0}); }
  void Enter() {
    RideTo(0);
    // Two frames, not one: the loop in Run steps at t = 0 and again at 0.0167. The entry time is
    // taken after both, which the tolerance on the opening time has to cover.
    Run(0.02f);
    enteredAt = scene.GetTime().GameTime();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      scene.Step(kFrame);
    }
  }
  // The amounts the ticks took, from the floating amounts shown.
  std::vector<int> Taken() const {
    std::vector<int> amounts;
    for (const auto& call : splashes.calls) {
      // Payments are shown as negative amounts; the sign is turned so that tests can list what was
      // taken.
      amounts.push_back(-std::get<1>(call));
    }
    return amounts;
  }
  engine::SceneObject& Ring() { return *zone->contactImage; }
  engine::Color RingColor() { return Ring().GetComponent<engine::Visual>()->color; }

  // Members are destroyed in reverse order, so the catalogue, container and players declared above
  // the scene outlive the components that point to them.
  ResourcesCode::ResourcesStorage catalogue{{CoinRecord()}};
  Common::DependencyContainer container;
  Common::PlayerStorage players;
  ChannelProbe<glm::vec3, int, engine::Color, std::string_view> splashes{
      UserInterface::InfoSplashController::ShowInfoSplashAction};
  ChannelProbe<SoundManagerCode::SoundType, glm::vec3> sounds{
      SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition};
  std::shared_ptr<Common::Hex> hex = std::make_shared<Common::Hex>();
  engine::Scene scene;
  // The scene owns the pool, hero and zone; these are plain pointers filled in by SetUp.
  ResourcesCode::ResourcePoolController* pool = nullptr;
  engine::SceneObject* hero = nullptr;
  OpenHexDropZone* zone = nullptr;
  int opened = 0;
  double openedAt = -1;
  double enteredAt = -1;
};

TEST_F(DropZoneTest, APriceOf100IsPaidInSevenDoublingTicksAndTheTileOpensAbout1_4sLater) {
  Init(100);
  EXPECT_EQ(zone->PriceLabel(), "100");
  EXPECT_EQ(zone->RestCount(), 100);
  Enter();
  EXPECT_TRUE(zone->IsPaying());
  EXPECT_FALSE(zone->CanGet());
  Run(2.0f);

  // The first six ticks take 63. The seventh would ask for 64 but only 37 are left. At 0.2 s a
  // tick the last one falls at about 1.2 s, and the tile opens one interval later.
  EXPECT_EQ(Taken(), (std::vector<int>{1, 2, 4, 8, 16, 32, 37}));
  EXPECT_EQ(hex->ZonePrice(), 0);
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(opened, 1);
  EXPECT_NEAR(openedAt - enteredAt, 1.4, 0.05);
  EXPECT_EQ(sounds.Count(), 7u);
  EXPECT_EQ(std::get<0>(sounds.calls[0]), SoundManagerCode::SoundType::Coin);
  EXPECT_EQ(std::get<3>(splashes.calls[0]), "icons/coin.png");
  EXPECT_EQ(std::get<2>(splashes.calls[0]), engine::Color::White());
  EXPECT_EQ(zone->PriceLabel(), "0");  // the last coin has landed
  EXPECT_FALSE(zone->CanGet());
}

// The third tick would ask for 4 but finds only 2 coins. The part payment is kept, 100 - 5 = 95,
// and the zone can be used again once there are coins.
TEST_F(DropZoneTest, FiveCoinsAtAPriceOf100PayOneTwoTwoAndLeaveTheZoneReady) {
  SetCoins(5);
  Init(100);
  Enter();
  Run(1.0f);
  EXPECT_EQ(Taken(), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(hex->ZonePrice(), 95);
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(zone->IsPaying());
  EXPECT_TRUE(zone->CanGet());
  EXPECT_EQ(opened, 0);
}

TEST_F(DropZoneTest, LeavingTheTriggerGoesOnPayingButRidingAwayStopsIt) {
  Init(100);
  Enter();
  // Leaving the trigger and stopping the payment are separate limits: contact ends at 1.5 units,
  // the payment only beyond 3.
  RideTo(2.5f);  // out of the trigger, still within 3 units
  Run(0.45f);
  EXPECT_TRUE(zone->IsPaying());
  RideTo(3.5f);
  Run(0.5f);
  EXPECT_FALSE(zone->IsPaying());
  EXPECT_EQ(Taken(), (std::vector<int>{1, 2, 4}));
  // Ticks at about 0, 0.2 and 0.4 s took 1 + 2 + 4 = 7; the next one finds the hero too far away
  // and takes nothing.
  EXPECT_EQ(hex->ZonePrice(), 93);
  EXPECT_TRUE(zone->CanGet());

  Enter();  // back in: a new payment starts from 1
  Run(0.1f);
  EXPECT_EQ(Taken().back(), 1);
}

TEST_F(DropZoneTest, EnteringAgainWhilePayingDoesNotRestartThePayment) {
  Init(100);
  Enter();
  Run(0.3f);
  // Far enough to leave the trigger, near enough to go on paying, so the next Enter raises a
  // second contact in the middle of a payment. A restart would show as another 1 in the amounts.
  RideTo(1.8f);
  Run(0.05f);
  Enter();
  Run(0.45f);
  EXPECT_EQ(Taken(), (std::vector<int>{1, 2, 4, 8, 16}));
}

// With nothing to pay there is no tick, and the opening does not wait for an interval: it has
// happened by the end of Enter.
TEST_F(DropZoneTest, APriceAlreadyAtZeroOpensTheTileAtOnce) {
  SetCoins(10);
  Init(0);
  Enter();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Coins(), 10);
  EXPECT_TRUE(Taken().empty());
}

// The hero is inside the trigger here, so contact alone does not light the ring.
TEST_F(DropZoneTest, WithoutCoinsNothingStartsAndTheRingStaysAsItIs) {
  SetCoins(0);
  Init(50);
  Enter();
  Run(0.5f);
  EXPECT_FALSE(zone->IsPaying());
  EXPECT_TRUE(zone->CanGet());
  EXPECT_EQ(RingColor(), engine::Color::White());
  EXPECT_EQ(Ring().LocalScale(), OpenHexDropZone::kRingScale);
}

TEST_F(DropZoneTest, TheRingLightsUpWhileTheHeroIsInsideAndFadesBackWhenHeLeaves) {
  // A price too high to be reached in this time, so the ring reacts only to the hero coming and
  // going, not to a finished payment.
  Init(1000);
  Enter();
  EXPECT_EQ(RingColor(), zone->borderColor);
  Run(0.4f);
  EXPECT_NEAR(Ring().LocalScale().x, 1.2f, 1e-4f);
  EXPECT_NEAR(Ring().LocalScale().y, 0.12f, 1e-4f);

  // Outside the trigger but within 3 units: the payment goes on while the ring fades, so the ring
  // follows the contact and not the payment.
  RideTo(2.0f);
  Run(0.4f);
  EXPECT_EQ(RingColor(), engine::Color::White());
  EXPECT_NEAR(Ring().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Ring().LocalScale().y, 0.1f, 1e-4f);
}

TEST_F(DropZoneTest, TheLabelFollowsEachCoinAsItLands) {
  Init(100);
  Enter();
  // The price drops at the tick itself, while the label waits for the coin to land.
  ASSERT_EQ(hex->ZonePrice(), 99);
  EXPECT_EQ(zone->PriceLabel(), "100");  // the first coin is still in the air
  EXPECT_EQ(zone->priceText->Text(), "100");
  const auto* coin = pool->ResourceMovers().front().Get();
  ASSERT_TRUE(coin->IsBusy());
  // Limited to one second, so a coin that never lands cannot hang the test.
  for (float t = 0; t < 1.0f && coin->IsBusy(); t += kFrame) {
    scene.Step(kFrame);
  }
  EXPECT_LT(glm::distance(coin->Owner().Position(), zone->dropPosition->Position()), 0.1f);
  // Compared with the current price instead of 99, because more ticks may have passed during the
  // flight.
  EXPECT_EQ(zone->priceText->Text(), std::to_string(hex->ZonePrice()));
}

// With the pool switched off no coin flies, so there is no landing to wait for: the label shows
// 100 - 1 = 99 and, after the second tick, 97.
TEST_F(DropZoneTest, WithoutThePoolTheLabelFollowsEachTickAtOnce) {
  pool->Owner().SetActive(false);
  Init(100);
  Enter();
  EXPECT_EQ(zone->PriceLabel(), "99");
  Run(0.2f);
  EXPECT_EQ(zone->PriceLabel(), "97");
}

TEST_F(DropZoneTest, AZoneHiddenWhilePayingStopsAndIsReadyWhenShownAgain) {
  Init(100);
  Enter();
  Run(0.3f);
  zone->Owner().SetActive(false);  // an invasion hides the tile's payment zone
  Run(0.5f);
  EXPECT_EQ(hex->ZonePrice(), 97);
  EXPECT_FALSE(zone->IsPaying());
  // Back at its resting size exactly, although the ring was enlarged when the zone was hidden.
  EXPECT_EQ(Ring().LocalScale(), OpenHexDropZone::kRingScale);

  zone->Owner().SetActive(true);  // the next period shows it again, the hero still inside
  EXPECT_TRUE(zone->CanGet());
  // The hero never left, so showing the zone must be enough to start paying again, and the amounts
  // begin at 1, not at 4.
  Run(0.1f);
  EXPECT_TRUE(zone->IsPaying());
  EXPECT_EQ(Taken().back(), 1);
}

TEST_F(DropZoneTest, AVeryLongPaymentNeverAsksForMoreThanThePriceLeft) {
  SetCoins(INT_MAX);
  Init(INT_MAX - 1);
  Enter();
  Run(7.0f);  // 31 ticks: the doubling would pass 2^31 without its cap
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(hex->ZonePrice(), 0);
  EXPECT_EQ(Coins(), 1);
  const std::vector<int> taken = Taken();
  ASSERT_EQ(taken.size(), 31u);
  EXPECT_EQ(taken[29], 1 << 29);
  // Thirty doubling ticks take 2^30 - 1 = 1073741823 of the price 2147483646. The same amount is
  // left, one less than the 2^30 that the next tick would ask for, so tick 31 takes just the rest.
  EXPECT_EQ(taken[30], INT_MAX - 1 - ((1 << 30) - 1));
}

}  // namespace
