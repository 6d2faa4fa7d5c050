/*
 * Runs the payment that opens a tile: coins leave the hero tick by tick, the price in the shared
 * tile record falls, and a finish action runs when it reaches zero. Init must supply the record
 * and the action before a payment can start. The trigger then starts a routine that checks the
 * conditions, takes coins, sends one flying and waits, over and over. The flag canGet_ guards the
 * entry: it is cleared while a payment runs and set again when one ends with a price still to pay.
 */
#include "game/world/OpenHexDropZone.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiText.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Hex.h"
#include "game/core/Tags.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/resources/ResourcePoolController.h"
#include "game/resources/ResourcesStorage.h"
#include "game/ui/InfoSplashController.h"

namespace Environment {

namespace {

using Common::ResourceType;

// Where the floating amount shows, from the hero.
const glm::vec3 kSplashOffset{3.0f, 1.5f, 0.0f};

}  // namespace

// Built once and passed to each coin flight, so the label can be refreshed when a coin lands.
void OpenHexDropZone::Awake() {
  showPrice_ = [this] { ShowPrice(); };
}

void OpenHexDropZone::OnEnable() {
  // A zone hidden in the middle of a payment is ready for a new one when it is shown again.
  dropRoutine_.Forget();
  // Without a record the flag stays as it was, and the zone does not open for payment before Init.
  if (concreteHex_ != nullptr) {
    canGet_ = true;
  }
}

void OpenHexDropZone::OnDisable() {
  // Its routines end with the object; the ring is put back as no hero stands in it any more.
  ring_.Settle(contactImage.Get());
}

void OpenHexDropZone::Init(std::shared_ptr<Common::Hex> hex, FinishAction finishAction) {
  // The wait is fixed here, so a later change of dropFrequency takes effect only at the next Init.
  tickWait_ = engine::Wait::Seconds(dropFrequency);
  FetchHero();
  concreteHex_ = std::move(hex);
  finishAction_ = std::move(finishAction);
  canGet_ = concreteHex_ != nullptr;
  restCount_ = concreteHex_ != nullptr ? concreteHex_->ZonePrice() : 0;
  ShowPrice();
}

void OpenHexDropZone::FetchHero() {
  PlayerCode::PlayerController* hero =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetPlayerController() : nullptr;
  plyerTransform_ = hero != nullptr ? &hero->Owner() : nullptr;
  plyerResPoint_ = hero != nullptr ? hero->ResPoint() : nullptr;
}

// A hero without coins neither starts a payment nor lights up the ring.
void OpenHexDropZone::OnTriggerEnter(engine::Collider& other) {
  if (!canGet_ || !other.Owner().CompareTag(Common::Tags::Player) || Coins() <= 0) {
    return;
  }
  // The hero may not have been available when Init ran. CanPay refuses to go on without this
  // reference, so it is fetched again before the payment starts.
  if (!plyerTransform_) {
    FetchHero();
  }
  StartDrop();
  ring_.Touch(contactImage.Get(), borderColor);
}

// Leaving only releases the ring. The payment itself ends when CanPay finds the hero too far away
// or another condition no longer holds.
void OpenHexDropZone::OnTriggerExit(engine::Collider& other) {
  if (other.Owner().CompareTag(Common::Tags::Player)) {
    ring_.Release(contactImage.Get());
  }
}

void OpenHexDropZone::StartDrop() {
  if (concreteHex_ == nullptr) {
    return;
  }
  iteration_ = 1;
  canGet_ = false;
  // Ends an earlier payment first, since this method is public and two routines would both draw on
  // the same price.
  StopRoutine(dropRoutine_);
  dropRoutine_ = StartRoutine(DropProcess());
}

void OpenHexDropZone::StopDrop() {
  StopRoutine(dropRoutine_);
}

bool OpenHexDropZone::IsPaying() const {
  return GetScene().Routines().IsRunning(dropRoutine_);
}

// With a price of 30 and enough coins the ticks take 1, 2, 4, 8 and 15: after the fourth, 15 are
// left, which caps the doubled 16. The conditions are checked again after each wait, because the
// hero may have moved or spent coins meanwhile. The finish action therefore comes one wait after
// the last coins.
engine::Routine OpenHexDropZone::DropProcess() {
  for (bool first = true;; first = false) {
    if (!first) {
      iteration_ = NextIteration();
    }
    if (!CanPay()) {
      break;
    }
    TakeResources();
    SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition.Raise(
        SoundManagerCode::SoundType::Coin, Owner().Position());
    FlyCoin();
    co_await tickWait_;
  }
  dropRoutine_.Forget();
  // With a price left, the zone opens again for the hero's next entry. At zero canGet_ stays
  // false, so a paid tile starts no further payment until it is set up or enabled again.
  if (concreteHex_ == nullptr || concreteHex_->ZonePrice() > 0) {
    canGet_ = true;
    co_return;
  }
  if (finishAction_) {
    const FinishAction finish = finishAction_;  // the tile may initialise the zone again
    finish();
  }
}

// Doubles the amount asked for, never past the price left: the doubling cannot overflow however
// long a payment lasts, and no tick asks for more than the tile still costs.
int OpenHexDropZone::NextIteration() const {
  const int64_t doubled = int64_t{iteration_} * 2;
  // The floor of 1 keeps the amount from dropping to zero once the price is paid.
  const int64_t cap = std::max(concreteHex_ != nullptr ? concreteHex_->ZonePrice() : 0, 1);
  return static_cast<int>(std::min(doubled, cap));
}

// The null tests come first because the later terms use the record and the hero. A hero at exactly
// maxDropDistance can still pay.
bool OpenHexDropZone::CanPay() const {
  const engine::SceneObject* hero = plyerTransform_.Get();
  return concreteHex_ != nullptr && concreteHex_->ZonePrice() > 0 && hero != nullptr &&
         glm::distance(hero->Position(), Owner().Position()) <= maxDropDistance && Coins() > 0;
}

int OpenHexDropZone::Coins() const {
  return playerStorageSO != nullptr
             ? playerStorageSO->ConcretePlayer().HaveResources(ResourceType::Coin)
             : 0;
}

void OpenHexDropZone::TakeResources() {
  if (concreteHex_ == nullptr || playerStorageSO == nullptr) {
    return;
  }
  Common::Hex& hex = *concreteHex_;
  const int asked = std::max(std::min(hex.ZonePrice(), iteration_), 0);
  const int taken = playerStorageSO->ConcretePlayer().GetResource(ResourceType::Coin, asked);
  // The price falls by what was really taken, not by what was asked: if 8 are asked for and 5 are
  // taken, a price of 20 becomes 15. The tick is raised afterwards, so listeners receive the new
  // price.
  hex.SetZonePrice(hex.ZonePrice() - taken);
  PaymentTickAction.Raise(hex.GetHexPosition(), taken, hex.ZonePrice());
  auto& splash = UserInterface::InfoSplashController::ShowInfoSplashAction;
  if (splash.HasSubscribers() && plyerTransform_) {
    const std::string_view icon = resourcesStorageSO != nullptr
                                      ? resourcesStorageSO->GetResourceSprite(ResourceType::Coin)
                                      : "";
    splash.Raise(plyerTransform_->Position() + kSplashOffset, -taken, engine::Color::White(), icon);
  }
}

// The label is refreshed by the flight's callback, and ShowPrice reads the record at that moment.
// A coin that lands after further ticks thus shows the latest price, not the one from when it set
// off.
void OpenHexDropZone::FlyCoin() {
  auto& flight = ResourcesCode::ResourcePoolController::PlayResourceMoveDirectionAction;
  engine::SceneObject* target = dropPosition.Get();
  engine::SceneObject* from = plyerResPoint_.Get();
  if (!flight.HasSubscribers() || target == nullptr || from == nullptr) {
    ShowPrice();  // no coin can fly: the label must not wait for one
    return;
  }
  flight.Raise(from->Position(), *target, ResourceType::Coin, showPrice_, true);
}

void OpenHexDropZone::ShowPrice() {
  // The string is kept even when there is no text object, so PriceLabel() still reports it.
  label_ = std::to_string(concreteHex_ != nullptr ? concreteHex_->ZonePrice() : 0);
  if (engine::UiText* text = priceText.Get()) {
    text->SetText(label_);
  }
}

}  // namespace Environment
