/*
 * Checks how ContactRing changes a ring's colour and scale, first on single rings in an empty
 * scene and then on the rings of real buildings. Touch tints at once and grows over kTime; Release
 * gives the colour back at once and shrinks over time, while Settle restores both immediately.
 * Pulse and Calm concern the colour alone. Colours are therefore compared straight after a call,
 * and scales mostly after the scene has been stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "game/defence/CastleController.h"
#include "game/defence/TurretController.h"
#include "game/effects/ContactRing.h"
#include "game/production/FactoryController.h"
#include "game/production/MarketController.h"
#include "tests/game/production/ProductionTestGame.h"
#include "tests/support/StepScene.h"

namespace {

using Effects::ContactRing;

const engine::Color kBorder{1, 0.8f, 0.1f, 1};
// A see-through ring's own colour: after the hero's visit it is this again, alpha and all.
const engine::Color kOwn{0.3f, 0.9f, 1, 0.55f};

// Compares each axis within 1e-4, since a scale reached by tweening and multiplication need not
// match to the last bit.
void ExpectScale(const engine::SceneObject& ring, const glm::vec3& scale) {
  EXPECT_NEAR(ring.LocalScale().x, scale.x, 1e-4f);
  EXPECT_NEAR(ring.LocalScale().y, scale.y, 1e-4f);
  EXPECT_NEAR(ring.LocalScale().z, scale.z, 1e-4f);
}

// Looks for a Visual first and falls back to the UiImage without a null check, so the ring must
// carry one of the two.
engine::Color Tint(const engine::SceneObject& ring) {
  if (const auto* visual = ring.GetComponent<engine::Visual>()) {
    return visual->color;
  }
  return ring.GetComponent<engine::UiImage>()->GetColor();
}

// Rings drawn as a Visual or a UiImage, flat or not: each grows from its own resting scale.
struct RingCase {
  std::string name;
  // Axes may differ: a flat {1, 0.1, 1} must keep its proportions, its y growing to 0.1 * kGrowth.
  glm::vec3 rest;
  bool image;
};

class ContactRingCases : public testing::TestWithParam<RingCase> {
 protected:
  void SetUp() override {
    ring_ = &scene_.CreateObject("Ring");
    if (GetParam().image) {
      ring_->AddComponent<engine::UiImage>(engine::UiImage::Shape::Rect, kOwn);
    } else {
      ring_->AddComponent<engine::Visual>(engine::Visual::Shape::Torus, glm::vec3(2, 0.06f, 2),
                                          kOwn);
    }
    // Set before any test touches the ring, so this is the scale it grows from and must return to.
    ring_->SetLocalScale(GetParam().rest);
  }

  engine::Scene scene_;
  engine::SceneObject* ring_ = nullptr;
  ContactRing contact_;
};

TEST_P(ContactRingCases, GrowsTintedFromItsRestAndGoesBackToItsOwnColour) {
  const glm::vec3 rest = GetParam().rest;
  contact_.Touch(ring_, kBorder);
  EXPECT_EQ(Tint(*ring_), kBorder);
  // Halfway through, the scale must lie strictly between rest and full growth, which rules out a
  // jump to the end.
  testsupport::StepFor(scene_, ContactRing::kTime / 2, 0.02f);
  EXPECT_GT(ring_->LocalScale().x, rest.x);
  EXPECT_LT(ring_->LocalScale().x, rest.x * ContactRing::kGrowth);
  // This brings the total to one and a half kTime, so the growth is over and must hold its final
  // size.
  testsupport::StepFor(scene_, ContactRing::kTime, 0.02f);
  ExpectScale(*ring_, rest * ContactRing::kGrowth);

  contact_.Release(ring_);
  EXPECT_EQ(Tint(*ring_), kOwn);
  // The extra 0.05 s leaves room for time advancing in 0.02 s frames.
  testsupport::StepFor(scene_, ContactRing::kTime + 0.05f, 0.02f);
  ExpectScale(*ring_, rest);
}

TEST_P(ContactRingCases, SettlesAtRestAtOnceEvenWhileGrowing) {
  contact_.Touch(ring_, kBorder);
  testsupport::StepFor(scene_, 0.1f, 0.02f);
  contact_.Settle(ring_);
  EXPECT_EQ(Tint(*ring_), kOwn);
  ExpectScale(*ring_, GetParam().rest);
  // A grow tween that survived Settle would move the scale again during this half second.
  testsupport::StepFor(scene_, 0.5f, 0.02f);
  ExpectScale(*ring_, GetParam().rest);  // no grow left running
}

// The generator turns each name into the test's suffix, so names must be unique and made of
// characters GoogleTest accepts, without spaces. The last case is the one that takes the UiImage
// path.
INSTANTIATE_TEST_SUITE_P(Rings, ContactRingCases,
                         testing::Values(RingCase{"UpgradeZone", {1, 1, 1}, false},
                                         RingCase{"PaymentZone", {1, 0.1f, 1}, false},
                                         RingCase{"ScaledImage", {0.5f, 0.5f, 0.5f}, true}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(ContactRing, PulsesThroughTheGradientUntilCalmed) {
  engine::Scene scene;
  engine::SceneObject& ring = scene.CreateObject("Ring");
  auto& visual =
      ring.AddComponent<engine::Visual>(engine::Visual::Shape::Torus, glm::vec3(1), kOwn);
  ContactRing contact;
  contact.Pulse(&ring, engine::Gradient({1, 0, 0, 1}, {0, 0, 1, 1}), 1);
  testsupport::StepFor(scene, 2.5f, 0.02f);
  auto& tweens = scene.Service<engine::TweenManager>();
  // The pulse is looked up by the Visual, not by the ring object.
  EXPECT_TRUE(tweens.IsTweening(visual)) << "the pulse loops";
  // Both gradient ends have alpha 1 and kOwn has 0.55, so no blend of them can equal kOwn,
  // whatever moment the stepping stops at.
  EXPECT_NE(visual.color, kOwn);
  contact.Calm(&ring);
  EXPECT_FALSE(tweens.IsTweening(visual));
  EXPECT_EQ(visual.color, kOwn);
}

// Nothing is asserted: the test passes if every call returns without crashing.
TEST(ContactRing, ANullRingIsIgnored) {
  ContactRing contact;
  contact.Touch(nullptr, kBorder);
  contact.Release(nullptr);
  contact.Settle(nullptr);
  contact.Pulse(nullptr, engine::Gradient(), 1);
  contact.Calm(nullptr);
  contact.Stop(nullptr);
}

// Every building's ring answers the hero the same way: tinted with the building's border colour
// and grown by the same factor over the same time, from its own resting scale.
class BuildingRings : public testing::Test {
 protected:
  BuildingRings()
      : game_([] {
          auto tiles = productiontest::WoodIsland(3, true);
          tiles.push_back(
              testisland::Tile({1, -1}, testisland::HexType::Tower, testisland::HexState::Open));
          return tiles;
        }()) {
    game_.Start();
  }

  // Grows the ring through `touch`, then checks colour and scale.
  void ExpectGrown(engine::SceneObject& ring, const engine::Color& border,
                   const std::function<void()>& touch) {
    // Copied before the touch, since the ring's scale is about to change and the expected size is
    // a multiple of this one.
    const glm::vec3 rest = ring.LocalScale();
    touch();
    EXPECT_EQ(Tint(ring), border) << ring.Name();
    game_.StepFor(ContactRing::kTime + 0.1f);
    ExpectScale(ring, rest * ContactRing::kGrowth);
  }

  productiontest::ProductionGame game_;
};

TEST_F(BuildingRings, CastleTowerFactoryAndMarketGrowAlike) {
  auto& castle = *game_.parts.session->Dependencies().GetCastleController();
  // Castle and tower hold a component of the ring, hence Owner(); factory and market refer to the
  // ring object directly.
  ExpectGrown(castle.contactImage->Owner(), castle.borderColor,
              [&] { castle.InteractReaction(true); });
  auto& tower = *game_.Hex({1, -1}).filling->GetComponent<Tower::TurretController>();
  ExpectGrown(tower.contactImage->Owner(), tower.borderColor,
              [&] { tower.InteractReaction(true); });
  auto& factory = game_.FactoryAt({2, 0});
  ExpectGrown(*factory.contactImage, factory.borderColor, [&] { factory.InteractReaction(true); });
  auto& market = game_.MarketAt({1, 1});
  game_.PlaceHero(market.Owner().Position());  // trading goes on while he stays near
  // The market's ring is grown by starting a trade, where the other three use
  // InteractReaction(true).
  ExpectGrown(*market.contactImage, market.borderColor, [&] { market.StartTrading(); });
}

}  // namespace
