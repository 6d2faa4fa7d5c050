/*
 * Tests the registry that hands out resource nodes: how GetResource picks a node of one kind near
 * a point and reserves it, and what the container remembers besides. A node's position and its
 * contact point can be set apart, because the choice uses both, and AddNode places a node in the
 * scene and registers it in one go. The scene owns the nodes and the container only refers to
 * them, so some tests destroy an object, step the scene and check that the container no longer
 * offers it.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/ResourceNode.h"

namespace {

using Common::DependencyContainer;
using Common::ResourceType;
using ResourcesCode::ResourceNode;
using ResourcesCode::ResourceState;

// A resource node standing at its object's position with a contact point somewhere else.
class FakeNode : public ResourceNode {
 public:
  FakeNode(ResourceType type, ResourceState state, glm::vec3 contactPoint)
      : type_(type), state_(state), contactPoint_(contactPoint) {}

  ResourceType GetResourceType() const override { return type_; }
  ResourceState GetResourceState() const override { return state_; }
  glm::vec3 ContactPointPosition() const override { return contactPoint_; }
  // Turning Busy is what keeps a picked node out of later searches. The counter lets a test prove
  // that a failed search reserved nothing.
  void SelectResource() override {
    state_ = ResourceState::Busy;
    ++selections;
  }

  int selections = 0;

 private:
  ResourceType type_;
  ResourceState state_;
  glm::vec3 contactPoint_;
};

class DependencyContainerTest : public ::testing::Test {
 protected:
  // A registered node at `position` whose contact point is `contactPoint`.
  FakeNode& AddNode(glm::vec3 position, glm::vec3 contactPoint,
                    ResourceState state = ResourceState::Available,
                    ResourceType type = ResourceType::Wood) {
    engine::SceneObject& object = scene_.CreateObject("node");
    object.SetPosition(position);
    FakeNode& node = object.AddComponent<FakeNode>(type, state, contactPoint);
    // Nodes are registered in the order of the AddNode calls, and that order matters: with equal
    // distances the earlier one is kept.
    container_.RegisterResource(&node);
    return node;
  }

  engine::Scene scene_;
  DependencyContainer container_;
};

TEST_F(DependencyContainerTest, NoAvailableNodeOfTheKindGivesNoneAndMarksNothing) {
  // Each node fails one condition: the first two are Wood but not Available, and the third is
  // Available but Stone.
  FakeNode& busy = AddNode({1, 0, 0}, {1, 0, 0}, ResourceState::Busy);
  FakeNode& spent = AddNode({2, 0, 0}, {2, 0, 0}, ResourceState::Unavailable);
  FakeNode& stone = AddNode({3, 0, 0}, {3, 0, 0}, ResourceState::Available, ResourceType::Stone);

  EXPECT_FALSE(container_.HasFreeResource(ResourceType::Wood));
  EXPECT_EQ(container_.GetResource(ResourceType::Wood, {0, 0, 0}), nullptr);
  EXPECT_EQ(busy.selections + spent.selections + stone.selections, 0);
  EXPECT_EQ(stone.GetResourceState(), ResourceState::Available);
}

TEST_F(DependencyContainerTest, PickedNodeIsReservedAndNotOfferedAgain) {
  FakeNode& first = AddNode({5, 0, 0}, {5, 0, 0});
  FakeNode& second = AddNode({9, 0, 0}, {9, 0, 0});

  EXPECT_TRUE(container_.HasFreeResource(ResourceType::Wood));
  // Picking has a side effect, so the same question gets a different answer each time: the node at
  // 5, then the one at 9, then null once both are Busy.
  EXPECT_EQ(container_.GetResource(ResourceType::Wood, {0, 0, 0}), &first);
  EXPECT_EQ(first.GetResourceState(), ResourceState::Busy);
  EXPECT_EQ(container_.GetResource(ResourceType::Wood, {0, 0, 0}), &second);
  EXPECT_EQ(container_.GetResource(ResourceType::Wood, {0, 0, 0}), nullptr);
  EXPECT_FALSE(container_.HasFreeResource(ResourceType::Wood));
}

// The current choice is measured at its contact point, each candidate at its own position, and
// only a strictly smaller distance switches.
struct NearestCase {
  // Also becomes the name of the generated test, so it must be unique and free of spaces.
  const char* name;
  glm::vec3 firstPosition, firstContact;
  glm::vec3 secondPosition, secondContact;
  int expected;  // 0: the first registered node, 1: the second
};

class NearestNodeTest : public DependencyContainerTest,
                        public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestNodeTest, FollowsTheContactPointRule) {
  const NearestCase& c = GetParam();
  FakeNode& first = AddNode(c.firstPosition, c.firstContact);
  FakeNode& second = AddNode(c.secondPosition, c.secondContact);
  ResourceNode* expected = c.expected == 0 ? static_cast<ResourceNode*>(&first) : &second;
  // The search starts at the origin, so each distance can be read off the one coordinate that is
  // not zero.
  EXPECT_EQ(container_.GetResource(ResourceType::Wood, {0, 0, 0}), expected);
}

// In the third case the second node's position at 3 beats the first's contact point at 5, though
// its own contact point is at 50. In the fourth, 7 beats the contact point at 8, though the first
// node stands at 1. In the last, 4 loses to 3 even though that candidate's contact point lies
// right at the origin.
INSTANTIATE_TEST_SUITE_P(
    Registry, NearestNodeTest,
    ::testing::Values(
        NearestCase{"NearerSecondWins", {6, 0, 0}, {6, 0, 0}, {2, 0, 0}, {2, 0, 0}, 1},
        NearestCase{"TieKeepsTheEarlier", {4, 0, 0}, {4, 0, 0}, {0, 0, 4}, {0, 0, 4}, 0},
        // The second's own contact point is far, but its position beats the first's contact.
        NearestCase{
            "CandidateMeasuredAtItsPosition", {1, 0, 0}, {5, 0, 0}, {3, 0, 0}, {50, 0, 0}, 1},
        // The first stands close but works from far away: its contact point counts.
        NearestCase{
            "ChoiceMeasuredAtItsContactPoint", {1, 0, 0}, {8, 0, 0}, {7, 0, 0}, {7, 0, 0}, 1},
        NearestCase{"FartherCandidateLoses", {3, 0, 0}, {3, 0, 0}, {4, 0, 0}, {0, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<NearestCase>& param) { return param.param.name; });

TEST_F(DependencyContainerTest, ThirdCandidateIsComparedWithTheNewChoice) {
  AddNode({9, 0, 0}, {9, 0, 0});
  AddNode({5, 0, 0}, {6, 0, 0});  // becomes the choice; now judged at 6
  // At 5.5 it is farther than the second node's position at 5 but nearer than its contact point at
  // 6, so it wins. Comparing positions alone would keep the second node, and its own contact point
  // at 40 plays no part.
  FakeNode& third = AddNode({5.5f, 0, 0}, {40, 0, 0});
  EXPECT_EQ(container_.GetResource(ResourceType::Wood, {0, 0, 0}), &third);
}

TEST_F(DependencyContainerTest, RegisteringTwiceKeepsOneEntry) {
  FakeNode& node = AddNode({1, 0, 0}, {1, 0, 0});
  // AddNode has already registered this node, so this is the repeat. A null node is ignored and
  // adds no entry.
  container_.RegisterResource(&node);
  container_.RegisterResource(nullptr);
  EXPECT_EQ(container_.Resources().size(), 1u);
}

TEST_F(DependencyContainerTest, ClearForgetsNodesButKeepsValues) {
  AddNode({1, 0, 0}, {1, 0, 0});
  AddNode({2, 0, 0}, {2, 0, 0}, ResourceState::Available, ResourceType::Iron);
  container_.SetBestResult(4);
  container_.SetResourceOfTheDay(ResourceType::Stone);

  // Clearing empties the node lists of all kinds, while the best result and the resource of the
  // day, which are not tied to scene objects, must stay.
  container_.ClearDependency();

  for (ResourceType type : {ResourceType::Wood, ResourceType::Iron, ResourceType::Stone}) {
    EXPECT_FALSE(container_.HasFreeResource(type));
  }
  EXPECT_EQ(container_.GetResource(ResourceType::Wood, {0, 0, 0}), nullptr);
  EXPECT_EQ(container_.BestResult(), 4);
  EXPECT_EQ(container_.ResourceOfTheDay(), ResourceType::Stone);
}

TEST_F(DependencyContainerTest, DestroyedNodeIsNeverOffered) {
  FakeNode& gone = AddNode({1, 0, 0}, {1, 0, 0});
  FakeNode& kept = AddNode({8, 0, 0}, {8, 0, 0});
  scene_.Destroy(gone.Owner());
  scene_.Step(0.016f);  // destruction happens at the end of the frame

  // The destroyed node was the nearer one at 1, so a stale entry would be chosen here. From the
  // step on, the reference to it dangles and must not be used.
  EXPECT_EQ(container_.GetResource(ResourceType::Wood, {0, 0, 0}), &kept);
  // The remaining node was reserved by the pick above, so nothing is free although it is still
  // registered.
  EXPECT_FALSE(container_.HasFreeResource(ResourceType::Wood));
}

TEST_F(DependencyContainerTest, ReferencesReadNullOnceTheirTargetIsGone) {
  // Nothing has been set yet: the best result starts at 0 and the camera reads as null.
  EXPECT_EQ(container_.BestResult(), 0);
  EXPECT_EQ(container_.GetCamera(), nullptr);
  engine::SceneObject& camera = scene_.CreateObject("camera");
  // The container does not keep the camera alive. Once the scene has destroyed it, the getter has
  // to return null and not the old address.
  container_.SetCamera(&camera);
  EXPECT_EQ(container_.GetCamera(), &camera);
  scene_.Destroy(camera);
  scene_.Step(0.016f);
  EXPECT_EQ(container_.GetCamera(), nullptr);
}

}  // namespace
