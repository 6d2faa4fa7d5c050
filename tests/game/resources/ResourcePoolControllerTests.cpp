/*
 * Runs the pool of flying resource pieces in a small scene and follows pieces frame by frame from
 * request to arrival. Requests go out on the pool's static actions; the pool answers by giving the
 * job to an idle mover, or by making one more. A jump flight hops without a target, then homes
 * with its target set, may shrink with the target cleared again, and ends idle with its object
 * inactive. The tests tell these stages apart by the mover's busy flag and target, and count
 * completions through a callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/resources/FlyingPieceLayout.h"
#include "game/resources/ResourceMover.h"
#include "game/resources/ResourceNodeBuilder.h"
#include "game/resources/ResourcePoolController.h"
#include "game/resources/ResourcesStorage.h"
#include "tests/support/ResourceRecord.h"

namespace {

using Common::ResourceType;
using ResourcesCode::FlyingPieceLayout;
using ResourcesCode::ResourceMover;
using ResourcesCode::ResourcePoolController;
using ResourcesCode::ResourcesStorage;
using testsupport::ResourceRecord;
using Pool = ResourcePoolController;

constexpr float kFrame = 1.0f / 60.0f;

// A minimal template: the name is what catalogue records refer to, and the curve starts and ends
// at 0 with a rise to 0.4 halfway.
FlyingPieceLayout Piece(const char* name) {
  FlyingPieceLayout piece;
  piece.name = name;
  const engine::AnimationCurve::Key keys[] = {{0, 0, 0, 0}, {0.5f, 0.4f, 0, 0}, {1, 0, 0, 0}};
  piece.curve.SetKeys(keys);
  return piece;
}

// Counts the calls of a flight's completion.
struct Arrivals {
  int count = 0;
  // Stays -1 until the first completion.
  double lastTime = -1;
};

class ResourcePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes whatever draws on the global generator repeat from run to run.
    engine::Random::Global().Seed(11);
    // The templates must be in the scene before the pool is built, because the pool makes its
    // stock of pieces from them at that point.
    ResourcesCode::ResourceNodeBuilder::AddPieceTemplate(scene, Piece("CoinPiece"));
    ResourcesCode::ResourceNodeBuilder::AddPieceTemplate(scene, Piece("WoodPiece"));
    // The catalogue is handed over inside the build callback, so the pool has it when it fills its
    // stock.
    scene.Build("Pool", [&](engine::SceneObject& root) {
      pool = &root.AddComponent<ResourcePoolController>();
      pool->resourcesStorageSO = &catalogue;
    });
    target = &scene.CreateObject("Target");
    target->SetPosition({6, 0, 0});
  }

  // The time is summed in floats, so rounding can add a frame; checks that use this leave room for
  // it.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      scene.Step(kFrame);
    }
  }
  // Steps frames until `done` holds, at most `limit` seconds; returns the seconds it took.
  template <typename Done>
  float RunUntil(Done done, float limit = 5.0f) {
    // The condition is tested before each step, so 0 comes back if it already holds. Reaching the
    // limit is not a failure in itself: the caller must check the condition again or compare the
    // returned time. Some tests also use the condition to do work once per frame.
    float t = 0;
    while (!done() && t < limit) {
      scene.Step(kFrame);
      t += kFrame;
    }
    return t;
  }

  // The callback keeps a reference, so the Arrivals object must outlive the steps in which the
  // flight may end.
  Pool::Completion Counter(Arrivals& arrivals) {
    return [&arrivals, this] {
      ++arrivals.count;
      arrivals.lastTime = scene.GetTime().GameTime();
    };
  }

  // Gives the pieces of one kind in the pool's own order, as a snapshot: pieces made later are not
  // in it. As the first idle piece is the one taken, front() is the piece that a first request
  // will use.
  std::vector<ResourceMover*> PiecesOf(ResourceType kind) const {
    std::vector<ResourceMover*> out;
    for (const auto& mover : pool->ResourceMovers()) {
      if (mover->GetResourceType() == kind) {
        out.push_back(mover.Get());
      }
    }
    return out;
  }

  // Sends the request the way the game does, through the static action. With the pool disabled
  // there is no subscriber and the request is dropped.
  static void Jump(glm::vec3 from, engine::SceneObject& to, ResourceType kind,
                   const Pool::Completion& done, bool scaleEnd, float delay = 0) {
    if (Pool::PlayResourceMoveWithJumpAction.HasSubscribers()) {
      Pool::PlayResourceMoveWithJumpAction.Raise(from, to, kind, done, scaleEnd, delay);
    }
  }

  engine::LogCapture log;  // before the pool: it reports what it cannot make when created
  // The Iron record names a template that SetUp does not add, so the pool can make no pieces of
  // that kind.
  ResourcesStorage catalogue{{ResourceRecord(ResourceType::Coin, "CoinPiece"),
                              ResourceRecord(ResourceType::Wood, "WoodPiece"),
                              ResourceRecord(ResourceType::Iron, "NoSuchPiece")}};
  // Declared after the catalogue and so destroyed before it, since the pool in this scene points
  // to the catalogue.
  engine::Scene scene;
  ResourcePoolController* pool = nullptr;
  engine::SceneObject* target = nullptr;
};

TEST_F(ResourcePoolTest, EachKindStartsWithItsStockOfIdlePieces) {
  for (ResourceType kind : {ResourceType::Coin, ResourceType::Wood}) {
    const auto pieces = PiecesOf(kind);
    ASSERT_EQ(pieces.size(), 10u);
    for (const ResourceMover* piece : pieces) {
      EXPECT_FALSE(piece->IsBusy());
      EXPECT_FALSE(piece->Owner().ActiveSelf());
      EXPECT_EQ(piece->Owner().Parent(), &pool->Owner());
    }
  }
  // The coins come first: the pool walks the catalogue in order.
  EXPECT_EQ(pool->ResourceMovers().front()->GetResourceType(), ResourceType::Coin);
}

TEST_F(ResourcePoolTest, ElevenFlightsInOneFrameGrowThePoolByOneThatStays) {
  // No frame passes between the requests, so no piece can come back: ten use up the stock and the
  // eleventh needs a new piece.
  for (int i = 0; i < 11; ++i) {
    Jump({0, 0, 0}, *target, ResourceType::Wood, nullptr, false);
  }
  auto wood = PiecesOf(ResourceType::Wood);
  ASSERT_EQ(wood.size(), 11u);
  EXPECT_TRUE(std::all_of(wood.begin(), wood.end(), [](ResourceMover* m) { return m->IsBusy(); }));
  // The new piece goes to the end of the whole list, behind the pieces of both kinds.
  EXPECT_EQ(pool->ResourceMovers().back().Get(), wood.back());
  EXPECT_EQ(PiecesOf(ResourceType::Coin).size(), 10u);

  RunUntil([&] {
    return std::none_of(wood.begin(), wood.end(), [](ResourceMover* m) { return m->IsBusy(); });
  });
  // The twelfth request finds idle pieces again. The count stays at 11, as the extra piece is kept
  // and reused.
  Jump({0, 0, 0}, *target, ResourceType::Wood, nullptr, false);
  EXPECT_EQ(PiecesOf(ResourceType::Wood).size(), 11u);
  EXPECT_TRUE(wood.front()->IsBusy());  // the first idle piece in list order
  EXPECT_FALSE(wood[1]->IsBusy());
}

TEST_F(ResourcePoolTest, APieceHopsUpThenHomesAndEndsAtTheTarget) {
  Arrivals arrivals;
  Jump({0, 0, 0}, *target, ResourceType::Coin, Counter(arrivals), false);
  ResourceMover* piece = PiecesOf(ResourceType::Coin).front();
  // The piece is taken during the request itself, before any frame has passed.
  ASSERT_TRUE(piece->IsBusy());
  EXPECT_TRUE(piece->Owner().ActiveSelf());
  EXPECT_EQ(piece->Target(), nullptr);  // hopping, not homing yet

  float highest = 0;
  RunUntil([&] {
    // Recorded inside the condition, so the height is sampled in each frame of the hop.
    highest = std::max(highest, piece->Owner().Position().y);
    return piece->Target() != nullptr;
  });
  EXPECT_GT(highest, 2.5f);
  EXPECT_EQ(piece->Target(), target);

  RunUntil([&] { return !piece->IsBusy(); });
  EXPECT_FALSE(piece->Owner().ActiveSelf());
  // The piece moves in frame steps and stops close to the target, so a small distance is allowed.
  EXPECT_LT(glm::distance(piece->Owner().Position(), target->Position()), 0.1f);
  EXPECT_EQ(arrivals.count, 1);
}

TEST_F(ResourcePoolTest, WithoutCallbackOrShrinkThePieceJustGoesIdleOnArrival) {
  Jump({0, 0, 0}, *target, ResourceType::Coin, nullptr, false);
  ResourceMover* piece = PiecesOf(ResourceType::Coin).front();
  RunUntil([&] { return piece->Target() != nullptr; });
  // Measures the homing part alone. A piece that did not arrive would return about 5 seconds here,
  // so the bound also proves the arrival.
  const float homing = RunUntil([&] { return !piece->IsBusy(); });
  EXPECT_LT(homing, 1.5f);
  EXPECT_FALSE(piece->Owner().ActiveSelf());
}

TEST_F(ResourcePoolTest, ShrinkingDelaysTheCallbackWhichRunsOnce) {
  Arrivals arrivals;
  Jump({0, 0, 0}, *target, ResourceType::Coin, Counter(arrivals), true);
  ResourceMover* piece = PiecesOf(ResourceType::Coin).front();
  RunUntil([&] { return piece->Target() != nullptr; });
  RunUntil([&] { return piece->Target() == nullptr; });  // arrived: the shrink begins
  const double arrived = scene.GetTime().GameTime();
  EXPECT_TRUE(piece->IsBusy());
  EXPECT_EQ(arrivals.count, 0);

  // Halfway through the shrink of 0.2 seconds the callback must still be pending. The next 0.2
  // seconds bring the total to 0.3, which is past its end.
  Run(0.1f);
  EXPECT_TRUE(piece->IsBusy());
  EXPECT_EQ(arrivals.count, 0);
  Run(0.2f);
  EXPECT_FALSE(piece->IsBusy());
  EXPECT_EQ(arrivals.count, 1);
  // The arrival and the callback are both noticed in whole frames, hence a tolerance of two.
  EXPECT_NEAR(arrivals.lastTime - arrived, 0.2, 2 * kFrame);
  EXPECT_EQ(piece->Owner().LocalScale().x, 0.0f);

  // One more second shows that an idle piece does not call back again.
  Run(1.0f);
  EXPECT_EQ(arrivals.count, 1);
}

TEST_F(ResourcePoolTest, AMovingTargetIsFollowedToWhereItIsNow) {
  Arrivals arrivals;
  Pool::PlayResourceMoveAction.Raise({0, 0, 0}, *target, ResourceType::Wood, Counter(arrivals),
                                     false);
  ResourceMover* piece = PiecesOf(ResourceType::Wood).front();
  RunUntil([&] {
    // That is 0.05 units a frame. The last call moves the target once more after the piece has
    // landed, which uses up to half of the 0.1 allowed below.
    target->SetPosition(target->Position() + glm::vec3(0, 0, 3 * kFrame));  // walks away at 3 u/s
    return !piece->IsBusy();
  });
  EXPECT_EQ(arrivals.count, 1);
  // More than 20 frames of 0.05 units, so the target was well away from its first place when the
  // piece reached it.
  EXPECT_GT(target->Position().z, 1.0f);
  EXPECT_LT(glm::distance(piece->Owner().Position(), target->Position()), 0.1f);
}

TEST_F(ResourcePoolTest, TheDelayOfAJumpRequestIsNotWaited) {
  Arrivals arrivals;
  Jump({0, 0, 0}, *target, ResourceType::Coin, Counter(arrivals), false, 2.0f);
  ResourceMover* piece = PiecesOf(ResourceType::Coin).front();
  // Homing starts in less than 1 second, which could not happen if the 2 seconds of delay were
  // waited first.
  EXPECT_LT(RunUntil([&] { return piece->Target() != nullptr; }), 1.0f);
  EXPECT_LT(RunUntil([&] { return arrivals.count == 1; }), 1.5f);
}

TEST_F(ResourcePoolTest, TheDirectionFlightEndsAtItsTarget) {
  Arrivals arrivals;
  Pool::PlayResourceMoveDirectionAction.Raise({0, 1, 0}, *target, ResourceType::Coin,
                                              Counter(arrivals), true);
  // This gives up after 5 seconds without failing, so the count is checked again below.
  RunUntil([&] { return arrivals.count == 1; });
  EXPECT_EQ(arrivals.count, 1);
}

TEST_F(ResourcePoolTest, ADisabledPoolTakesNoRequests) {
  pool->SetEnabled(false);
  // Disabling takes the pool off all three actions, not only the one that Jump uses.
  EXPECT_FALSE(Pool::PlayResourceMoveWithJumpAction.HasSubscribers());
  EXPECT_FALSE(Pool::PlayResourceMoveAction.HasSubscribers());
  EXPECT_FALSE(Pool::PlayResourceMoveDirectionAction.HasSubscribers());
  Arrivals arrivals;
  Jump({0, 0, 0}, *target, ResourceType::Coin, Counter(arrivals), false);
  Run(3.0f);
  // The callback does not run for a dropped request, unlike for a kind without a template, where
  // the pool itself calls it.
  EXPECT_EQ(arrivals.count, 0);

  pool->SetEnabled(true);
  EXPECT_TRUE(Pool::PlayResourceMoveWithJumpAction.HasSubscribers());
}

TEST_F(ResourcePoolTest, ATargetDestroyedInFlightEndsItWithoutTheCallback) {
  Arrivals arrivals;
  Jump({0, 0, 0}, *target, ResourceType::Coin, Counter(arrivals), true);
  ResourceMover* piece = PiecesOf(ResourceType::Coin).front();
  Run(0.1f);
  // The target pointer must not be used after this. The piece belongs to the pool, so its pointer
  // stays valid.
  scene.Destroy(*target);
  RunUntil([&] { return !piece->IsBusy(); });
  EXPECT_FALSE(piece->IsBusy());
  EXPECT_FALSE(piece->Owner().ActiveSelf());
  EXPECT_EQ(arrivals.count, 0);
}

TEST_F(ResourcePoolTest, AKindWithoutPieceTemplateIsReportedOnceAndStillCallsBack) {
  Arrivals arrivals;
  Jump({0, 0, 0}, *target, ResourceType::Iron, Counter(arrivals), true);
  Jump({0, 0, 0}, *target, ResourceType::Iron, Counter(arrivals), true);
  // Both callbacks have run although no frame was stepped: with nothing to fly, the pool completes
  // the request at once, so whatever waits on the callback is not held up.
  EXPECT_EQ(arrivals.count, 2);
  // Two requests for the kind still leave a single line in the log.
  EXPECT_EQ(log.Count("no piece template for Iron"), 1u);
  EXPECT_TRUE(PiecesOf(ResourceType::Iron).empty());
}

}  // namespace
