#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Hex.h"
#include "game/world/HexTuning.h"

namespace Common {
class DependencyContainer;
class PlayerStorage;
}  // namespace Common
namespace UserInterface {
class TutorialStorage;
}
namespace Castle {
class CastleController;
}
namespace Tower {
class TurretController;
}

namespace Environment {

class BuildingHooks;
class HexFactory;
class OpenHexDropZone;
class PortalController;
class WorldController;

// One tile of the island. Owns the tile's record (shared with the save game once the island is
// built), shows fog, content or payment zone by the record's state, sets up the building on the
// tile when it is open and opens the tile, with its opening list, when it is paid for.
//
// Which tiles become payable and which open together is given by each tile's HexActivator and
// OpeningHexs; there is no adjacency rule.
class HexController : public engine::Component, public HexTuning {
 public:
  static constexpr float kDropHeight = 8.0f;
  static constexpr float kDropDuration = 0.4f;

  // Set up before the tile is created (the island layout does it).
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  Common::PlayerStorage* playerStorageSO = nullptr;
  UserInterface::TutorialStorage* tutorialStorageSO = nullptr;
  // The tile whose opening makes this one available; (0, 0) means none.
  glm::ivec2 HexActivator{0, 0};
  // Tiles that open free together with this one, in this order.
  std::vector<glm::ivec2> OpeningHexs;
  float outerRadius = 2.0f;
  engine::Ref<engine::SceneObject> fogTransform;
  engine::Ref<engine::SceneObject> filling;
  engine::Ref<engine::SceneObject> coinDropContainer;
  engine::Ref<engine::SceneObject> contactContainer;
  engine::Ref<OpenHexDropZone> coinDrop;
  // The tutorial highlight (its gradient: HexTuning) runs once per gradientIntensity seconds,
  // for as long as the tile is the target.
  float gradientIntensity = 1.0f;
  // The payment zone's image; also what the hero's guide arrow points at.
  engine::Ref<engine::SceneObject> OpenImage;
  // What the tile's kind sets up when the tile is shown open (null: nothing); the hooks find
  // the building on the tile among the four below.
  const BuildingHooks* buildingHooks = nullptr;
  engine::Ref<HexFactory> factoryController;
  engine::Ref<Castle::CastleController> castleController;
  engine::Ref<Tower::TurretController> turretController;
  engine::Ref<PortalController> portalController;

  // The tile's record. Before creation it holds the tile's starting values.
  const std::shared_ptr<Common::Hex>& ConcreteHex() const { return concreteHex_; }
  void SetConcreteHex(std::shared_ptr<Common::Hex> hex) {
    concreteHex_ = std::move(hex);
    Common::Hex::NoteStateChange();
  }
  const Common::Hex& StartingHex() const { return *startingHex_; }
  float InnerRadius() const { return outerRadius * 0.8660254f; }
  bool NeedCloseStep() const { return needCloseStep_; }

  void GameStartReaction();
  // The world hands the tile its record while building the island.
  void InitHex(std::shared_ptr<Common::Hex> hex);
  void SetContactPoint();
  // A hidden tile whose activator is open becomes available.
  void CheckHexActivator();
  // Shows the tile for its state.
  void SelectHexMode();
  // Opens the tile, then the tiles of its opening list (free, depth first).
  void OpenHex();

  void OpenHexReaction() { CheckHexActivator(); }
  void OpenStepReaction(glm::vec2 coordinate);
  void FinishTutorialReaction();
  void PeriodReaction();
  void InvasionReaction();
  void FallRection();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  WorldController* World() const;
  bool TutorialFinished() const;
  void SetUpBuilding();
  // The content jumps up and falls into place.
  void DropContent();
  void StartHighlight();
  void StopHighlight();
  void ShowContent();
  void ShowPaymentZone(bool visible);
  static void SetActive(const engine::Ref<engine::SceneObject>& object, bool active);

  std::shared_ptr<Common::Hex> concreteHex_ = std::make_shared<Common::Hex>();
  std::shared_ptr<Common::Hex> startingHex_ = std::make_shared<Common::Hex>();
  bool needCloseStep_ = false;
};

}  // namespace Environment
