#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ResourceType.h"
#include "game/effects/ContactRing.h"
#include "game/production/MarketTuning.h"

namespace engine {
class Collider;
}
namespace Common {
class DependencyContainer;
class GameStorage;
class PlayerStorage;
}  // namespace Common
namespace ResourcesCode {
class ResourcesStorage;
}
namespace UserInterface {
class TutorialStorage;
}
namespace Factory {
class SpecialContactPoint;
}

namespace Market {

class MarketStatusBar;

// The market turns what the hero carries into coins. While he stays within takeDistance after
// stepping on the trading spot, every takeSpeed seconds it buys, of every material he held when
// trading began, up to a batch of 1, 2, 4, ... units, paying at once ResourceCost x the base
// rate, or the bonus rate for the resource of the day; the pieces fly from him into the market.
// At each day start it picks the resource of the day among the materials of the save game and
// then starts the day. Closed during invasions.
class MarketController : public engine::Component, public MarketTuning {
 public:
  // Told about every sale: kind, units, coins. For reports (the headless run).
  static inline engine::Channel<Common::ResourceType, int, int> SaleAction;

  static constexpr int64_t kVibration = 30;
  // The batch stops doubling here, so it stays a positive 32-bit number however long he stays.
  static constexpr int kMaxBatch = 1 << 30;

  // Set up before the market is created (the tuning: MarketTuning; maxFlightsPerSale keeps a
  // hero selling thousands of units at once from growing the flight pool by thousands).
  Common::PlayerStorage* playerStorageSO = nullptr;
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  const ResourcesCode::ResourcesStorage* resourcesStorageSO = nullptr;
  const Common::GameStorage* gameStorageSO = nullptr;
  UserInterface::TutorialStorage* tutorialStorageSO = nullptr;
  engine::Ref<engine::SceneObject> takeResourcePosition;  // where sold pieces fly to
  engine::Ref<engine::SceneObject> uiTargeter;            // the off-screen indicator's target
  engine::Ref<MarketStatusBar> statusBar;
  engine::Ref<engine::SceneObject> contactPoint;             // the visible trading spot
  engine::Ref<engine::SceneObject> contactImage;             // the spot's ring (a Visual)
  engine::Ref<Factory::SpecialContactPoint> contactTrigger;  // the hero entering starts trading

  Common::ResourceType PeriodResource() const { return periodResource_; }
  bool IsTrading() const;

  void StartTrading();
  void PreparePeriodReaction();
  void InvasionReaction();
  void PeriodReaction();
  void StartSellStepReaction(Common::ResourceType kind, int count);
  void FinishStepReaction();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The materials of the save game when trading began; more kinds than there are cannot be.
  static constexpr int kMaxKinds = 16;

  engine::Routine TradingProcess();
  void TakeSnapshot();
  void Sell(Common::ResourceType kind, int units);
  int Rate(Common::ResourceType kind) const;
  void ShowOpen(bool open);

  engine::RoutineHandle tradingRoutine_;
  engine::Wait takeDellay_;
  Effects::ContactRing ring_;
  Common::ResourceType periodResource_ = Common::ResourceType::None;
  std::array<Common::ResourceType, kMaxKinds> snapshot_{};
  int snapshotSize_ = 0;
  bool watchingStep_ = false;
  bool reportedNoGoods_ = false;
};

}  // namespace Market
