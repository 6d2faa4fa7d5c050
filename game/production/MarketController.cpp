/*
 * Runs the market through the day: the prepare signal picks the bonus material and raises the
 * start of the period, which opens the market, and an invasion closes it. Stepping into the
 * contact trigger starts a routine that sells in growing batches until the hero walks off. The
 * materials on offer come from a snapshot that both the daily pick and the trading routine refill.
 * Handlers are attached in OnEnable and detached in OnDisable, so the two lists must stay in step.
 */
#include "game/production/MarketController.h"

#include <algorithm>
#include <climits>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/Metrica.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameMode.h"
#include "game/core/GameStorage.h"
#include "game/core/Player.h"
#include "game/core/Tags.h"
#include "game/effects/ContactRing.h"
#include "game/effects/SoundManager.h"
#include "game/effects/VibrationController.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/production/MarketStatusBar.h"
#include "game/production/SpecialContactPoint.h"
#include "game/resources/ResourcePoolController.h"
#include "game/resources/ResourcesStorage.h"
#include "game/ui/InfoSplashController.h"
#include "game/ui/TutorialStorage.h"
#include "game/ui/TutorialSystem.h"

namespace Market {

namespace {

using Common::GameManager;
using Common::ResourceType;
using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;
using UserInterface::TutorialSystem;

// Where the floating amount shows, from the hero.
const glm::vec3 kSplashOffset{3.0f, 1.5f, 0.0f};
const ResourcesCode::ResourcePoolController::Completion kNoCompletion;

// Rests on the order of the enum: whatever comes after Coin counts as goods. A new kind placed
// there can be sold and picked for the day.
bool IsMaterial(ResourceType kind) {
  return static_cast<int>(kind) > static_cast<int>(ResourceType::Coin);
}

}  // namespace

void MarketController::Awake() {
  // Built once from takeSpeed, so the tuning has to be copied in before Awake; a later change
  // would not alter the pace.
  takeDellay_ = engine::Wait::Seconds(takeSpeed);
  if (Factory::SpecialContactPoint* trigger = contactTrigger.Get()) {
    trigger->Init(Common::Tags::Player);
  }
}

void MarketController::OnEnable() {
  GameManager::PreparePeriodAction.Subscribe<&MarketController::PreparePeriodReaction>(this);
  GameManager::StartInvasionAction.Subscribe<&MarketController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&MarketController::PeriodReaction>(this);
  // The tutorial opens the market just as a normal period does, but no material of the day is
  // picked on this path.
  GameManager::StartTutorialAction.Subscribe<&MarketController::PeriodReaction>(this);
  TutorialSystem::StartSaleResourcesAction.Subscribe<&MarketController::StartSellStepReaction>(
      this);
  if (Factory::SpecialContactPoint* trigger = contactTrigger.Get()) {
    trigger->ContactAction.Subscribe<&MarketController::StartTrading>(this);
  }
}

void MarketController::OnDisable() {
  GameManager::PreparePeriodAction.Unsubscribe<&MarketController::PreparePeriodReaction>(this);
  GameManager::StartInvasionAction.Unsubscribe<&MarketController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&MarketController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&MarketController::PeriodReaction>(this);
  TutorialSystem::StartSaleResourcesAction.Unsubscribe<&MarketController::StartSellStepReaction>(
      this);
  // This subscription exists only while a sell step is running, so it is removed only if the flag
  // says it was made.
  if (watchingStep_) {
    TutorialSystem::FinishTutorialStepAction.Unsubscribe<&MarketController::FinishStepReaction>(
        this);
    watchingStep_ = false;
  }
  if (Factory::SpecialContactPoint* trigger = contactTrigger.Get()) {
    trigger->ContactAction.Unsubscribe<&MarketController::StartTrading>(this);
  }
}

void MarketController::OnDestroy() {
  ring_.Stop(contactImage.Get());
}

// The day.

void MarketController::TakeSnapshot() {
  snapshotSize_ = 0;
  if (playerStorageSO == nullptr) {
    return;
  }
  for (const Common::ResourceUnit& unit : playerStorageSO->ConcretePlayer().PlayerResources()) {
    // Kinds beyond the array's 16 places are left out instead of written past its end. Amounts are
    // not looked at here; the trading loop checks them at every tick.
    if (IsMaterial(unit.GetResourceType()) && snapshotSize_ < kMaxKinds) {
      snapshot_[static_cast<size_t>(snapshotSize_++)] = unit.GetResourceType();
    }
  }
}

// The order matters: the material is chosen, then handed to the container and the bar, and only
// then is the period started, so listeners to the start already find today's material.
void MarketController::PreparePeriodReaction() {
  TakeSnapshot();
  periodResource_ = ResourceType::None;
  if (snapshotSize_ > 0) {
    periodResource_ =
        snapshot_[static_cast<size_t>(engine::Random::Global().Range(0, snapshotSize_))];
  } else if (!reportedNoGoods_) {
    // Warned about once per market, not again on every day without goods.
    reportedNoGoods_ = true;
    engine::Log::Warning("Market: the save game holds no material; no resource of the day");
  }
  if (dependencyContainerSO != nullptr) {
    dependencyContainerSO->SetResourceOfTheDay(periodResource_);
  }
  if (MarketStatusBar* bar = statusBar.Get()) {
    const std::string icon =
        resourcesStorageSO != nullptr && periodResource_ != ResourceType::None
            ? std::string(resourcesStorageSO->GetResourceSprite(periodResource_))
            : std::string();
    const int bonus = gameStorageSO != nullptr
                          ? gameStorageSO->GameBaseParameters().CoastBonusResource
                          : Common::GameBaseParameters{}.CoastBonusResource;
    bar->Init(icon, bonus);
  }
  // This market listens too, so its own PeriodReaction runs from this call and opens it.
  GameManager::StartPeriodAction.Raise();
  const int days =
      playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().SurvivalDays() : 1;
  Service::Metrica::StartLevelEvent(days, Common::GameMode::Normal);
}

void MarketController::ShowOpen(bool open) {
  if (MarketStatusBar* bar = statusBar.Get()) {
    bar->Owner().SetActive(open);
  }
  if (engine::SceneObject* spot = contactPoint.Get()) {
    spot->SetActive(open);
  }
  if (Factory::SpecialContactPoint* trigger = contactTrigger.Get()) {
    // The collider is switched along with the visible spot, so that a closed market has no active
    // trigger for the hero to step into.
    if (auto* collider = trigger->Owner().GetComponent<engine::Collider>()) {
      collider->SetEnabled(open);
    }
  }
  if (engine::SceneObject* target = uiTargeter.Get()) {
    target->SetActive(open);
  }
}

void MarketController::InvasionReaction() {
  ShowOpen(false);
  // Closing the spot does not end a sale under way; the routine has to be stopped as well.
  StopRoutine(tradingRoutine_);
}

void MarketController::PeriodReaction() {
  ShowOpen(true);
}

// Trading.

bool MarketController::IsTrading() const {
  return GetScene().Routines().IsRunning(tradingRoutine_);
}

void MarketController::StartTrading() {
  ring_.Touch(contactImage.Get(), borderColor);
  // At most one routine may sell at a time. Stepping in again starts over with a batch of 1 and a
  // fresh snapshot.
  StopRoutine(tradingRoutine_);
  tradingRoutine_ = StartRoutine(TradingProcess());
}

engine::Routine MarketController::TradingProcess() {
  int batch = 1;
  TakeSnapshot();
  for (;;) {
    PlayerCode::PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->GetPlayerController() : nullptr;
    // Checked before every tick, the first included. The distance is measured from the market
    // object itself, and Sell relies on the hero and the save game having been found here.
    if (hero == nullptr || playerStorageSO == nullptr ||
        glm::distance(Owner().Position(), hero->Owner().Position()) > takeDistance) {
      break;
    }
    for (int i = 0; i < snapshotSize_; ++i) {
      const ResourceType kind = snapshot_[static_cast<size_t>(i)];
      // The count is read anew at each tick, as the last one may have sold some. With 5 units of a
      // kind the sales are 1, 2 and then min(4, 2) = 2, after which the kind is passed over.
      const int count = playerStorageSO->ConcretePlayer().HaveResources(kind);
      if (count > 0) {
        Sell(kind, std::min(batch, count));
      }
    }
    co_await takeDellay_;
    // Halving the limit before doubling avoids overflow: from 2^29 the batch goes to 2^30, and
    // from there min gives 2^29 and doubling gives 2^30 again.
    batch = std::min(batch, kMaxBatch / 2) * 2;
  }
  ring_.Release(contactImage.Get());
  // The routine is ending by itself, so the handle is dropped rather than stopped.
  tradingRoutine_.Forget();
}

int MarketController::Rate(ResourceType kind) const {
  // Stands in when no game storage is set, so prices then come from the built-in parameters.
  const Common::GameBaseParameters defaults;
  const Common::GameBaseParameters& parameters =
      gameStorageSO != nullptr ? gameStorageSO->GameBaseParameters() : defaults;
  return kind == periodResource_ ? parameters.CoastBonusResource : parameters.CoastBaseResource;
}

void MarketController::Sell(ResourceType kind, int units) {
  PlayerCode::PlayerController* hero = dependencyContainerSO->GetPlayerController();
  const ResourcesCode::Resource* record =
      resourcesStorageSO != nullptr ? resourcesStorageSO->GetResource(kind) : nullptr;
  // A kind without a record sells at a cost of 1, so its price is the rate alone.
  const int64_t cost = record != nullptr ? record->ResourceCost : 1;
  // Never past the largest count the save game can hold: a big sale must not wrap the coins.
  const int64_t room = INT_MAX - std::max(playerStorageSO->ConcretePlayer().GetCoinInfo(), 0);
  // Widening units first makes the whole product 64-bit. With 10 coins of room left, a sale worth
  // 50 pays 10; the units are still taken in full.
  const int coins =
      static_cast<int>(std::clamp<int64_t>(int64_t{units} * Rate(kind) * cost, 0, room));
  // Goods and coins change hands at once; the sound, splash and flying pieces below are show only
  // and cannot alter the sale.
  hero->AddResource(kind, -units);
  hero->AddResource(ResourceType::Coin, coins);
  SoundManager::PlaySomeSoundOnceAtPosition.Raise(SoundType::Coin, Owner().Position());
  Effects::VibrationController::Vibrate(kVibration);
  auto& splash = UserInterface::InfoSplashController::ShowInfoSplashAction;
  if (splash.HasSubscribers()) {
    const std::string_view icon = resourcesStorageSO != nullptr
                                      ? resourcesStorageSO->GetResourceSprite(ResourceType::Coin)
                                      : "";
    splash.Raise(hero->Owner().Position() + kSplashOffset, coins, engine::Color::White(), icon);
  }
  auto& flight = ResourcesCode::ResourcePoolController::PlayResourceMoveWithJumpAction;
  engine::SceneObject* intake = takeResourcePosition.Get();
  const engine::SceneObject* from = hero->ResPoint() != nullptr ? hero->ResPoint() : &hero->Owner();
  if (flight.HasSubscribers() && intake != nullptr) {
    // Selling 64 units with a limit of 20 flies 20 pieces. They carry no completion, since the
    // payment is already made.
    for (int i = 0; i < std::min(units, maxFlightsPerSale); ++i) {
      flight.Raise(from->Position(), *intake, kind, kNoCompletion, false, 0.0f);
    }
  }
  SaleAction.Raise(kind, units, coins);
}

// The tutorial's sell step: the ring pulses until the step is done.

void MarketController::StartSellStepReaction(ResourceType /*kind*/, int /*count*/) {
  engine::SceneObject* ring = contactImage.Get();
  if (tutorialStorageSO != nullptr) {
    tutorialStorageSO->SetTutorialTarget(ring);
  }
  ring_.Pulse(ring, tutorialStepGradient, gradientIntensity);
  // The step may be announced again before it is finished; the flag prevents a second
  // subscription.
  if (!watchingStep_) {
    watchingStep_ = true;
    TutorialSystem::FinishTutorialStepAction.Subscribe<&MarketController::FinishStepReaction>(this);
  }
}

void MarketController::FinishStepReaction() {
  ring_.Calm(contactImage.Get());
  watchingStep_ = false;
  TutorialSystem::FinishTutorialStepAction.Unsubscribe<&MarketController::FinishStepReaction>(this);
}

}  // namespace Market
