#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ResourceType.h"
#include "game/effects/SoundType.h"
#include "game/production/WorkmanTuning.h"
#include "game/resources/ToolType.h"

namespace engine {
class NavAgent;
}
namespace Common {
class DependencyContainer;
}
namespace ResourcesCode {
class ResourceController;
}

namespace Factory {

class FactoryController;
class WorkmanAnimatorController;
class WorkmanItemSelector;

// A factory's workman. He works on his own, one task at a time, and moves on in the frame after
// a task reports completion: appear at the factory, walk to the nearest free node of the
// factory's kind (the container hands it to him alone), strike it on every "Raise" of the
// striking animation until it is depleted while the pieces fly onto him, walk to the unloading
// point, throw the pieces into the warehouse in batches of 1, 2, 4, ... (one flight per unit, a
// unit the full warehouse cannot take is dropped), then go for the next node or walk home and
// disappear. An invasion sends him home from wherever he is; the fall destroys him.
class WorkManController : public engine::Component, public WorkmanTuning {
 public:
  enum class WorkmanState : int32_t {
    Show = 0,
    MoveToResource = 1,
    MoveToRelease = 2,
    MoveToHide = 3,
    Collect = 4,
    Release = 5,
    Hide = 6,
  };

  // Set up before the workman is created (the tuning: WorkmanTuning).
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  engine::Ref<WorkmanAnimatorController> workmanAnimator;
  engine::Ref<WorkmanItemSelector> itemSelector;
  engine::Ref<engine::NavAgent> navAgent;
  engine::Ref<engine::SceneObject> resTarget;  // carry point

  // By the factory right after making him: he belongs to it and hides at once.
  void Init(FactoryController& factory);

  WorkmanState State() const { return workmanState_; }
  WorkmanState PreviewState() const { return workManPreviewState_; }
  bool TaskComplete() const { return taskComplete_; }
  bool InvasionMode() const { return invasionMode_; }
  int CollectedResources() const { return collectedResources_; }
  ResourcesCode::ResourceController* ConcreteResource() const;
  FactoryController* GetFactory() const { return workmanFactory_.Get(); }

  void PeriodReaction();
  void InvasionReaction();
  void GameFallReaction();
  void AnimatorRaiseReaction();
  void AnimatorFinishReaction();
  void AnimatorStepReaction(glm::vec3 /*position*/) {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetState(WorkmanState state);
  void NextTask();
  void TryShowWorkman();
  void TrySelectResource();
  void CollectResource();
  void HideWorkman(bool immediately);
  void StartTask(engine::Routine routine);
  engine::Routine MoveToResource();
  engine::Routine MoveToRelease();
  engine::Routine MoveToHide();
  engine::Routine ReleaseProcess();
  // Sets off toward `destination`; Walk moves him on where there is no navigation surface.
  void StartWalking(const glm::vec3& destination, float stopAt);
  void Walk(const glm::vec3& destination);
  bool Near(const glm::vec3& destination, float stopAt) const;
  // Arrived: off the crowd, feet still.
  void Stand();
  void Face(const glm::vec3& point);
  void ScaleTo(float scale, float seconds);
  void ShowTool(ResourcesCode::ToolType tool);
  void FlyToCarryPoint(const glm::vec3& from, int units);
  Common::ResourceType Kind() const;

  WorkmanState workmanState_ = WorkmanState::Hide;
  WorkmanState workManPreviewState_ = WorkmanState::Hide;
  engine::Ref<FactoryController> workmanFactory_;
  engine::Ref<ResourcesCode::ResourceController> concreteResource_;
  Common::ResourceType carriedKind_ = Common::ResourceType::None;
  SoundManagerCode::SoundType instrumentSound_ = SoundManagerCode::SoundType::None;
  engine::RoutineHandle routine_;
  engine::Wait releaseDellay_;
  int collectedResources_ = 0;
  bool taskComplete_ = false;
  bool invasionMode_ = false;
};

}  // namespace Factory
