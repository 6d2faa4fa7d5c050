#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/ContactRing.h"
#include "game/world/OpenHexDropZoneTuning.h"

namespace engine {
class Collider;
class UiText;
}  // namespace engine
namespace Common {
class DependencyContainer;
class Hex;
class PlayerStorage;
}  // namespace Common
namespace ResourcesCode {
class ResourcesStorage;
}

namespace Environment {

// A tile's payment zone: a trigger on the ground with a contact ring, a price label and a drop
// point. The tile hands it its record and the action that opens the tile each time the tile is
// shown available. When the hero rides in with coins, a payment runs: every `dropFrequency`
// seconds it takes 1, 2, 4, 8, ... coins (never more than the price left, nor more than he
// holds), lowers the record's price, and flies a coin to the drop point, whose landing refreshes
// the label. Payment goes on while the hero stays within `maxDropDistance` and has coins; the
// price left stays in the record (and so in the save game). At price 0 the finish action opens
// the tile.
//
// A zone hidden while paying (an invasion begins) stops paying; shown again, it is ready for a
// new payment.
class OpenHexDropZone : public engine::Component, public OpenHexDropZoneTuning {
 public:
  using FinishAction = std::function<void()>;

  // Told about every payment tick: the tile, the coins taken and the price left. For reports
  // (the headless run); the game itself does not listen.
  static inline engine::Channel<glm::ivec2, int, int> PaymentTickAction;

  // The contact ring's resting scale: a flat disc (it grows as every contact ring does).
  static inline const glm::vec3 kRingScale{1, 0.1f, 1};

  // Set up before the zone is created.
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  Common::PlayerStorage* playerStorageSO = nullptr;
  const ResourcesCode::ResourcesStorage* resourcesStorageSO = nullptr;
  float maxDropDistance = 3;
  float dropFrequency = 0.2f;
  engine::Ref<engine::SceneObject> dropPosition;
  // The contact ring: an object with a Visual (or a UiImage) that is tinted and scaled.
  engine::Ref<engine::SceneObject> contactImage;
  engine::Ref<engine::UiText> priceText;

  // Called by the tile each time it shows itself available.
  void Init(std::shared_ptr<Common::Hex> hex, FinishAction finishAction);
  void StartDrop();
  void StopDrop();
  // One tick's payment.
  void TakeResources();
  void ShowPrice();

  const std::shared_ptr<Common::Hex>& ConcreteHex() const { return concreteHex_; }
  bool CanGet() const { return canGet_; }
  bool IsPaying() const;
  // Coins asked for in the next tick.
  int Iteration() const { return iteration_; }
  // The price when the zone was last initialised.
  int RestCount() const { return restCount_; }
  // What the price label shows.
  const std::string& PriceLabel() const { return label_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine DropProcess();
  bool CanPay() const;
  int Coins() const;
  int NextIteration() const;
  void FlyCoin();
  void FetchHero();

  std::shared_ptr<Common::Hex> concreteHex_;
  FinishAction finishAction_;
  FinishAction showPrice_;  // the coin flight's completion, made once
  engine::Ref<engine::SceneObject> plyerResPoint_;
  engine::Ref<engine::SceneObject> plyerTransform_;
  engine::Wait tickWait_;
  engine::RoutineHandle dropRoutine_;
  Effects::ContactRing ring_;
  std::string label_;
  int restCount_ = 0;
  int iteration_ = 1;
  bool canGet_ = false;
};

}  // namespace Environment
