#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Visual.h"
#include "game/core/ResourceType.h"
#include "game/effects/ContactRing.h"
#include "game/production/FactoryTuning.h"
#include "game/world/HexFactory.h"

namespace engine {
class Collider;
}
namespace Common {
class DependencyContainer;
class GameStorage;
class Hex;
class PlayerStorage;
}  // namespace Common
namespace ResourcesCode {
class ResourcesStorage;
}
namespace UserInterface {
class TutorialStorage;
}
namespace PlayerCode {
class PlayerController;
}

namespace Factory {

class FactoryStatusBar;
struct FactorySettings;
class FactoryStorage;
class SpecialContactPoint;
class WHCell;
class WorkManController;

// A factory on an open Fabric tile. It produces one kind: its workmen gather it from the nodes
// of that kind and carry it into the warehouse, where every unit is a block in a grid of cells
// stacked in layers. The hero stepping on the take-off point gets the stock in growing batches
// (1, 2, 4, ... every takeSpeed seconds, while he stays within takeDistance). Level and stock
// live in the tile's record: capacity BaseCapacity + AdditionalCapacity x level, min(level,
// MaximumWorkmenCount) workmen; an upgrade through the status bar adds a level, cells and
// workmen and retints the body by grade.
//
// Invariant: 0 <= stock <= capacity; cells 0 .. stock-1 are shown, the others hidden.
class FactoryController : public Environment::HexFactory, public FactoryTuning {
 public:
  using Completion = std::function<void()>;

  // Told about every hand-over tick that gave the hero something: kind and units. For reports
  // (the headless run); the game itself does not listen.
  static inline engine::Channel<Common::ResourceType, int> HandOverAction;

  static constexpr float kDeliveryTime = 0.3f;
  static constexpr int64_t kVibration = 30;

  // Set up before the factory is created (the tuning: FactoryTuning).
  Common::ResourceType FactoryType = Common::ResourceType::None;
  const FactoryStorage* factoryStorageSO = nullptr;
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  const Common::GameStorage* gameStorageSO = nullptr;
  const ResourcesCode::ResourcesStorage* resourcesStorageSO = nullptr;
  UserInterface::TutorialStorage* tutorialStorageSO = nullptr;
  Common::PlayerStorage* playerStorageSO = nullptr;
  engine::Ref<engine::SceneObject> factoryBody;        // shaken on upgrade
  engine::Ref<engine::SceneObject> uiTargeter;         // the off-screen indicator's target
  engine::Ref<engine::SceneObject> factoryMobileKind;  // spun on every delivery; may be none
  engine::Ref<engine::SceneObject> contactPoint;       // the visible take spot
  engine::Ref<engine::SceneObject> workmanShowPosition;
  engine::Ref<engine::SceneObject> workmanReleasePoint;
  engine::Ref<SpecialContactPoint> playerTakeOffPoint;
  engine::Ref<FactoryStatusBar> statusBar;
  engine::Ref<engine::SceneObject> contactImage;  // the take spot's ring (a Visual)
  // The body's "materials": one shows the grade colour, the other the product.
  engine::Ref<engine::Visual> gradeRenderer;
  engine::Ref<engine::Visual> productRenderer;
  engine::Color productColor = engine::Color::White();
  std::string workmanTemplate;  // copied for each workman
  std::string cellTemplate;     // copied for each warehouse cell; empty: no grid
  engine::Ref<engine::SceneObject> firstCellPosition;
  engine::Ref<engine::Collider> storageCollider;  // kept disabled
  glm::vec2 offsetVector{0, 0};
  // The moving part's local rotation target: the spin of the tuning about z.
  glm::vec3 RotateVector() const { return {0, 0, spinDegrees}; }

  // HexFactory: by the tile whenever it is shown open.
  void ShowFactory(std::shared_ptr<Common::Hex> hex) override;

  // Stock below capacity: workmen ask before every trip and every unloaded unit.
  bool CanReceiveResources() const;
  // Where an unloading flight lands: the cell after the one that fills next.
  engine::SceneObject* GetPlacePosition() const;
  // An unloading flight arrived: books one unit (dropped at capacity).
  void PlaceResource();
  // PlaceResource as a flight completion, made once.
  const Completion& PlaceResourceCallback() const { return placeResource_; }
  // The cell that empties next (the top of the stock).
  glm::vec3 GetTakePosition() const;
  // Takes one unit out.
  void GetResource();
  // One level more (the status bar has taken the coins).
  void Upgrade();

  const std::shared_ptr<Common::Hex>& ConcreteHex() const { return concreteHex_; }
  const FactorySettings* GetConcreteFactorySettings() const { return settings_; }
  int Stock() const;
  int Level() const;
  int ResMaximumCount() const { return resMaximumCount_; }
  const std::vector<engine::Ref<WHCell>>& Cells() const { return whCells_; }
  const std::vector<engine::Ref<WorkManController>>& WorkMen() const { return workMen_; }
  bool IsTaking() const;
  bool InWork() const { return inWork_; }
  glm::vec3 WorkmanShowPosition() const;
  glm::vec3 WorkmanReleasePoint() const;
  // Cells a warehouse of `capacity` has: whole layers, always more than the capacity.
  static int CellCount(int capacity, int cellsInRow, int cellsInColumn);

  void ContactWithPlayerReaction();
  void InteractReaction(bool status);
  void PeriodReaction();
  void InvasionReaction();
  void FinishTutorialReaction();
  void GameFallReaction();
  void StartCollectStepReaction(Common::ResourceType kind, int count);
  void FinishStepReaction();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine TakeProcess();
  void ConfigureFactory();
  void PrepareCells();
  void PrepareWorkMen();
  void AddWorkMan();
  void ClarifyValues();
  void Tint();
  void PlayDelivery();
  void HandOver(PlayerCode::PlayerController& hero, int units);
  void SetStock(int stock);
  void ShowStatusBar();
  void ShowTakeSpot(bool shown);
  bool TutorialFinished() const;
  PlayerCode::PlayerController* Hero() const;
  engine::SceneObject* CellObject(int index) const;

  std::shared_ptr<Common::Hex> concreteHex_;
  const FactorySettings* settings_ = nullptr;
  std::vector<engine::Ref<WHCell>> whCells_;
  std::vector<engine::Ref<WorkManController>> workMen_;
  int resMaximumCount_ = 0;
  bool inWork_ = false;
  bool watchingStep_ = false;
  engine::RoutineHandle takeRoutine_;
  engine::Wait takeDellay_;
  Completion placeResource_;
  Effects::ContactRing ring_;
  bool reportedNoSettings_ = false;
};

}  // namespace Factory
