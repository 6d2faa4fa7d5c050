/*
 * Tests the life of a resource node and how the container hands nodes out to workmen.
 * ResourceNodeBuilder places nodes in a bare scene and connects them to a small catalogue, which
 * sets the yield, and to a container, where they register when they spawn. A node starts
 * Available, turns Busy when GetResource() hands it out, and Unavailable once its last piece above
 * the base is collected. Regrowth after a delay, a level start or enabling the object brings it
 * back. Time moves only through Run(), so the delays are exact to about a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/lifecycle/GameManager.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceNodeBuilder.h"
#include "game/resources/ResourceNodeLayout.h"
#include "game/resources/ResourcesStorage.h"

namespace {

using Common::ResourceType;
using ResourcesCode::Resource;
using ResourcesCode::ResourceController;
using ResourcesCode::ResourceNodeBuilder;
using ResourcesCode::ResourceNodeLayout;
using ResourcesCode::ResourcesStorage;
using ResourcesCode::ResourceState;

constexpr float kFrame = 1.0f / 60.0f;

Resource Record(ResourceType type, int count) {
  Resource record;
  record.ResourceType = type;
  record.Icon = "wood";
  record.ResourceMover = "WoodPiece";
  record.ResourceCount = count;
  return record;
}

// A node design with `pieces` pieces stacked up and `contacts` contact points around it.
ResourceNodeLayout Design(int pieces, int contacts, ResourceType type = ResourceType::Wood) {
  ResourceNodeLayout layout;
  layout.name = "Tree";
  layout.resourceType = type;
  layout.neededTool = ResourcesCode::ToolType::Axe;
  // The regrowth delay in seconds; the run times in the tests below are chosen around this value.
  layout.respownTime = 1.0f;
  for (int i = 0; i < pieces; ++i) {
    ResourcesCode::ResourcePieceLook look;
    // Piece i sits at height i, so each piece has its own position and a test can tell which one a
    // node points at.
    look.position = {0, static_cast<float>(i), 0};
    layout.pieces.push_back(look);
  }
  for (int i = 0; i < contacts; ++i) {
    // Offsets from the node: a node at x = 1 has its first contact point at x = 2.
    layout.contactPoints.push_back({1.0f + static_cast<float>(i), 0, 0});
  }
  return layout;
}

class ResourceNodeTest : public ::testing::Test {
 protected:
  // Restarts the global random generator, so the draws of a test do not depend on the tests run
  // before it.
  void SetUp() override { engine::Random::Global().Seed(7); }

  ResourceController& MakeNode(int pieces, int contacts, glm::vec3 at = {0, 0, 0}) {
    return MakeNode(Design(pieces, contacts), at);
  }
  ResourceController& MakeNode(const ResourceNodeLayout& layout, glm::vec3 at) {
    return ResourceNodeBuilder::BuildNode(scene, nullptr, layout, at, {&catalogue, &container});
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      scene.Step(kFrame);
    }
  }

  static int Shown(const ResourceController& node) {
    // Counts the pieces' own active flags, so a hidden parent does not lower the number.
    return static_cast<int>(std::count_if(node.resourceKinds.begin(), node.resourceKinds.end(),
                                          [](const auto& piece) { return piece->ActiveSelf(); }));
  }

  static bool IsOneOfItsContactPoints(const ResourceController& node) {
    return std::any_of(node.contactPoints.begin(), node.contactPoints.end(),
                       [&](const auto& point) { return point.Get() == node.ContactPoint(); });
  }

  // Members are destroyed in reverse order, so the scene goes before the catalogue and container
  // whose addresses its nodes were given. Keep the scene last.
  ResourcesStorage catalogue{{Record(ResourceType::Wood, 2), Record(ResourceType::Stone, 1)}};
  Common::DependencyContainer container;
  engine::Scene scene;
};

TEST_F(ResourceNodeTest, SpawnsWhenEnabledWithAllPiecesAndAContactPoint) {
  ResourceController& node = MakeNode(4, 3);

  EXPECT_EQ(node.GetResourceState(), ResourceState::Available);
  // The base is not collectable, so 4 pieces give 3 collections.
  EXPECT_EQ(node.Hp(), 3);
  EXPECT_EQ(Shown(node), 4);
  EXPECT_TRUE(IsOneOfItsContactPoints(node));
  EXPECT_EQ(node.ContactPointPosition(), node.ContactPoint()->Position());
  ASSERT_EQ(container.Resources().size(), 1u);
  EXPECT_TRUE(container.HasFreeResource(ResourceType::Wood));
}

TEST_F(ResourceNodeTest, ThreePiecesGiveTwoCollectionsThenGrowBack) {
  ResourceController& node = MakeNode(3, 2);
  const glm::vec3 base = node.resourceKinds[0]->Position();

  // Each collection yields the 2 units of the wood record and removes one piece. After the first,
  // piece 1 is next; after the second, only the base at index 0 is left and the node is depleted.
  EXPECT_EQ(node.CollectResource(), 2);
  EXPECT_EQ(node.GetResourceState(), ResourceState::Available);
  EXPECT_EQ(node.GetCorrectResPosition(), node.resourceKinds[1]->Position());
  EXPECT_EQ(node.CollectResource(), 2);

  EXPECT_EQ(node.GetResourceState(), ResourceState::Unavailable);
  EXPECT_EQ(node.Hp(), 0);
  EXPECT_EQ(Shown(node), 1);
  EXPECT_TRUE(node.resourceKinds[0]->ActiveSelf());
  EXPECT_EQ(node.GetCorrectResPosition(), base);
  EXPECT_FALSE(container.HasFreeResource(ResourceType::Wood));

  // A depleted node yields nothing more and keeps its base.
  EXPECT_EQ(node.CollectResource(), 0);
  EXPECT_EQ(Shown(node), 1);

  // The two runs bracket the delay of 1 second: at about 0.9 the node is still bare, at about 1.1
  // it has grown back.
  Run(0.9f);
  EXPECT_EQ(node.GetResourceState(), ResourceState::Unavailable);
  Run(0.2f);
  EXPECT_EQ(node.GetResourceState(), ResourceState::Available);
  EXPECT_EQ(Shown(node), 3);
  EXPECT_EQ(node.Hp(), 2);
  EXPECT_TRUE(IsOneOfItsContactPoints(node));
  EXPECT_EQ(container.Resources().size(), 1u);
}

TEST_F(ResourceNodeTest, WithoutContactPointsTheBodyHidesAndTheNodeIsNeverOffered) {
  ResourceController& node = MakeNode(3, 0);
  // A level start normally spawns nodes, so raising it shows that a missing contact point blocks
  // this way in too.
  Common::GameManager::LevelStartAction.Raise();

  EXPECT_FALSE(node.resourceBody->ActiveSelf());
  EXPECT_EQ(node.GetResourceState(), ResourceState::Unavailable);
  EXPECT_TRUE(container.Resources().empty());
  EXPECT_EQ(container.GetResource(ResourceType::Wood, {0, 0, 0}), nullptr);
}

TEST_F(ResourceNodeTest, ANodeWithFewerThanTwoPiecesIsNeverOffered) {
  // Must exist before the node is built to catch a message logged during building. The expected
  // count of 1 covers both the enabling and the level start, so the message must not repeat.
  engine::LogCapture log;
  ResourceController& node = MakeNode(1, 2);
  Common::GameManager::LevelStartAction.Raise();
  EXPECT_EQ(node.GetResourceState(), ResourceState::Unavailable);
  EXPECT_TRUE(container.Resources().empty());
  EXPECT_EQ(node.CollectResource(), 0);
  EXPECT_EQ(log.Count("fewer than two pieces"), 1u);
}

TEST_F(ResourceNodeTest, EveryLevelStartRespawnsWithoutASecondRegistryEntry) {
  ResourceController& node = MakeNode(4, 1);
  // GetResource() does more than look up: it marks the node Busy, so it is not offered twice.
  ASSERT_EQ(container.GetResource(ResourceType::Wood, {0, 0, 0}), &node);
  EXPECT_EQ(node.GetResourceState(), ResourceState::Busy);
  node.CollectResource();
  ASSERT_EQ(Shown(node), 3);

  // Raised twice in a row to show that spawning again is harmless: the taken state and the missing
  // piece are reset, and the node is still registered once.
  Common::GameManager::LevelStartAction.Raise();
  Common::GameManager::LevelStartAction.Raise();

  EXPECT_EQ(node.GetResourceState(), ResourceState::Available);
  EXPECT_EQ(Shown(node), 4);
  EXPECT_EQ(node.Hp(), 3);
  EXPECT_EQ(container.Resources().size(), 1u);
}

TEST_F(ResourceNodeTest, RegrowthStillEndsAfterALevelStartInBetween) {
  ResourceController& node = MakeNode(3, 1);
  node.CollectResource();
  node.CollectResource();
  ASSERT_EQ(node.GetResourceState(), ResourceState::Unavailable);

  Run(0.5f);
  // An early spawn does not cancel the running regrowth. Depletion is at 0, this spawn at about
  // 0.5, and the old delay ends at 1.0, within the next run.
  Common::GameManager::LevelStartAction.Raise();  // spawns it early
  ASSERT_EQ(container.GetResource(ResourceType::Wood, {0, 0, 0}), &node);
  // One of two collections leaves the node Busy, so the change to Available below can come only
  // from the regrowth.
  node.CollectResource();
  ASSERT_EQ(node.GetResourceState(), ResourceState::Busy);

  Run(0.6f);  // the regrowth started at the depletion spawns it once more
  EXPECT_EQ(node.GetResourceState(), ResourceState::Available);
  EXPECT_EQ(Shown(node), 3);
}

TEST_F(ResourceNodeTest, DeactivatingEndsRegrowthAndEnablingSpawnsAnyway) {
  ResourceController& node = MakeNode(2, 1);
  // Two pieces mean one collection, so this already depletes the node and starts its regrowth.
  node.CollectResource();
  node.Owner().SetActive(false);
  // Longer than the delay of 1 second, so a regrowth still running would have finished. Enabling
  // then spawns at once, without another step.
  Run(1.5f);
  EXPECT_EQ(node.GetResourceState(), ResourceState::Unavailable);

  node.Owner().SetActive(true);
  EXPECT_EQ(node.GetResourceState(), ResourceState::Available);
  EXPECT_EQ(Shown(node), 2);
}

TEST_F(ResourceNodeTest, NodeInsideAHiddenParentSpawnsWhenTheParentIsShown) {
  engine::SceneObject& field = scene.CreateObject("Field");
  // Hidden before the node is built, so the node is not enabled at first and stays out of the
  // registry until the field is shown.
  field.SetActive(false);
  ResourceController& node = ResourceNodeBuilder::BuildNode(scene, &field, Design(3, 1), {0, 0, 0},
                                                            {&catalogue, &container});
  EXPECT_TRUE(container.Resources().empty());

  field.SetActive(true);
  EXPECT_EQ(node.GetResourceState(), ResourceState::Available);
  EXPECT_EQ(container.Resources().size(), 1u);
}

TEST_F(ResourceNodeTest, AKindWithoutCatalogueRecordYieldsNothing) {
  // The catalogue holds wood and stone only. Without a record there is no yield, and the node must
  // not lose a piece for nothing.
  ResourceController& node = MakeNode(Design(3, 1, ResourceType::Iron), {0, 0, 0});
  EXPECT_EQ(node.ConcreteResource(), nullptr);
  EXPECT_EQ(node.CollectResource(), 0);
  EXPECT_EQ(Shown(node), 3);
}

// Workmen get the nearest free node: a candidate is measured at its own position, the current
// choice at its contact point; taken and depleted nodes are skipped.
TEST_F(ResourceNodeTest, WorkmenGetTheNearestNodeThatIsNotTaken) {
  // The order of creation matters here. Were middle the current choice first, its contact point at
  // 2.5 would lose to near's own position at 1, and the first call would return near.
  ResourceController& near = MakeNode(3, 1, {1, 0, 0});  // contact point at x = 2
  ResourceController& middle = MakeNode(3, 1, {1.5f, 0, 0});
  ResourceController& far = MakeNode(3, 1, {6, 0, 0});
  ResourceController& stone = MakeNode(Design(3, 1, ResourceType::Stone), {0.5f, 0, 0});
  const glm::vec3 workman{0, 0, 0};

  // The middle node's own position (1.5) beats the first node's contact point (2).
  EXPECT_EQ(container.GetResource(ResourceType::Wood, workman), &middle);
  EXPECT_EQ(container.GetResource(ResourceType::Wood, workman), &near);
  EXPECT_EQ(container.GetResource(ResourceType::Wood, workman), &far);
  EXPECT_EQ(container.GetResource(ResourceType::Wood, workman), nullptr);
  // Stone is closest of all at 0.5 but of the wrong kind, so the wood requests must leave it
  // alone.
  EXPECT_EQ(stone.GetResourceState(), ResourceState::Available);

  far.CollectResource();
  far.CollectResource();  // depleted: Unavailable, still registered
  Common::GameManager::LevelStartAction.Raise();
  // The level start freed all the nodes, the depleted one included. Seen from x = 7, far is 1
  // away, while near's contact point is 5 away and middle 5.5.
  EXPECT_EQ(container.GetResource(ResourceType::Wood, {7, 0, 0}), &far);
}

}  // namespace
