#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/nav/NavWorld.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::FramePhase;
using engine::FramePlace;
using engine::Scene;
using Journal = std::vector<std::string>;

struct Named : engine::FrameSystem {
  Named(FramePlace place, std::string label, Journal& into)
      : FrameSystem(place), name(std::move(label)), journal(into) {}
  void StepFrame(const engine::Time&) override { journal.push_back(name); }
  std::string name;
  Journal& journal;
};

TEST(FramePlaces, TheSystemsOfAPhaseRunByRankWhateverOrderTheyJoinedIn) {
  const std::vector<std::vector<int>> joinOrders = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0}};
  for (const std::vector<int>& order : joinOrders) {
    Journal j;
    Scene scene;
    std::vector<std::unique_ptr<Named>> systems;
    for (int rank : order) {
      systems.push_back(std::make_unique<Named>(FramePlace{FramePhase::Tweens, rank},
                                                "rank" + std::to_string(rank), j));
      scene.AddSystem(*systems.back());
    }
    scene.Step(0.02f);
    EXPECT_EQ(j, (Journal{"rank0", "rank1", "rank2"}))
        << "joined as " << order[0] << order[1] << order[2];
    for (const auto& system : systems) {
      scene.RemoveSystem(*system);
    }
  }
}

// The tween engine used to step first only because an animator made it before joining.
TEST(FramePlaces, TheEngineRunsTweensThenAnimatorsThenParticlesWhicheverTheSceneMadeFirst) {
  Scene scene;
  auto& particles = scene.Service<engine::ParticleWorld>();
  auto& animators = scene.Service<engine::AnimatorSystem>();
  auto& navigation = scene.Service<engine::NavWorld>();
  auto& physics = scene.Service<engine::PhysicsWorld>();
  auto& tweens = scene.Service<engine::TweenManager>();
  EXPECT_EQ(scene.SystemsIn(FramePhase::Tweens),
            (std::vector<const engine::FrameSystem*>{&tweens, &animators, &particles}));
  EXPECT_EQ(scene.SystemsIn(FramePhase::AfterPhysics),
            (std::vector<const engine::FrameSystem*>{&navigation}));
  EXPECT_EQ(scene.SystemsIn(FramePhase::PhysicsStep),
            (std::vector<const engine::FrameSystem*>{&physics}));
}

TEST(FramePlaces, ASystemRemovedDuringThePassIsNotSteppedAndItsPlaceFreesUp) {
  Journal j;
  Scene scene;
  Named later({FramePhase::Tweens, 5}, "later", j);
  struct Remover : engine::FrameSystem {
    Remover(Scene& owner, engine::FrameSystem& target)
        : FrameSystem({FramePhase::Tweens, 1}), scene(owner), victim(target) {}
    void StepFrame(const engine::Time&) override { scene.RemoveSystem(victim); }
    Scene& scene;
    engine::FrameSystem& victim;
  } remover(scene, later);
  scene.AddSystem(later);
  scene.AddSystem(remover);
  scene.Step(0.02f);
  EXPECT_TRUE(j.empty());
  Named successor({FramePhase::Tweens, 5}, "successor", j);
  scene.AddSystem(successor);
  scene.Step(0.02f);
  EXPECT_EQ(j, (Journal{"successor"}));
  scene.RemoveSystem(successor);
  scene.RemoveSystem(remover);
}

// The test program fails a test that shows a taken place; this one claims one on purpose.
class TakenFramePlace : public testing::Test {
 protected:
  void SetUp() override {
    watch_ = engine::Log::CurrentWatch();
    engine::Log::SetWatch({});
  }
  void TearDown() override { engine::Log::SetWatch(watch_); }

 private:
  engine::Log::Sink watch_;
};

struct Rival : engine::FrameSystem {
  explicit Rival(Journal& journal) : FrameSystem(engine::FramePlaces::kAnimators), j(journal) {}
  void StepFrame(const engine::Time&) override { j.push_back("rival"); }
  Journal& j;
};

TEST_F(TakenFramePlace, ASecondSystemAtATakenPlaceIsRefusedWithOneLineNamingBoth) {
  Journal j;
  Scene scene;
  scene.Service<engine::AnimatorSystem>();
  Rival rival(j);
  engine::LogCapture log;
  scene.AddSystem(rival);
  scene.Step(0.02f);
  EXPECT_TRUE(j.empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0];
  EXPECT_NE(line.find(engine::FrameSystem::kTakenPlaceNote), std::string::npos) << line;
  EXPECT_NE(line.find("Rival"), std::string::npos) << line;
  EXPECT_NE(line.find("engine::AnimatorSystem"), std::string::npos) << line;
  scene.RemoveSystem(rival);  // not there: nothing happens
}

}  // namespace
