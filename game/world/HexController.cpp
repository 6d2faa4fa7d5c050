/*
 * Drives one tile from its record, whose state decides whether fog, payment zone or content is
 * shown; SelectHexMode applies that state, so a change to the record becomes visible when it next
 * runs. Awake keeps a copy of the starting record, InitHex swaps in the one the world hands over,
 * and FallRection goes back to a fresh copy. Payment reaches OpenHex through the drop zone's
 * callback, and OpenHex passes the listed tiles on to the world. Between OnEnable and OnDisable,
 * game and tutorial channels also show or hide the payment zone.
 */
#include "game/world/HexController.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdManager.h"
#include "game/core/DependencyContainer.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/TutorialStorage.h"
#include "game/ui/TutorialSystem.h"
#include "game/world/BuildingHooks.h"
#include "game/world/HexGrid.h"
#include "game/world/OpenHexDropZone.h"
#include "game/world/WorldController.h"

namespace Environment {

using Common::GameManager;
using UserInterface::TutorialSystem;

void HexController::Awake() {
  // Copied before the world can replace or change the record, since FallRection restores from this
  // copy.
  startingHex_ = concreteHex_->Clone();
  Owner().SetLocalPosition(HexGrid::WorldPosition(concreteHex_->GetHexPosition(), outerRadius));
}

void HexController::OnEnable() {
  GameManager::GameStartAction.Subscribe<&HexController::GameStartReaction>(this);
  GameManager::GameFallAction.Subscribe<&HexController::FallRection>(this);
  GameManager::StartInvasionAction.Subscribe<&HexController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&HexController::PeriodReaction>(this);
  Common::Hex::OpenHexAction.Subscribe<&HexController::OpenHexReaction>(this);
  TutorialSystem::StartOpenHexAction.Subscribe<&HexController::OpenStepReaction>(this);
  TutorialSystem::FinishAllTutorialAction.Subscribe<&HexController::FinishTutorialReaction>(this);
}

// Mirrors OnEnable entry by entry: a channel added there needs its line here, or the disabled tile
// would go on reacting to it.
void HexController::OnDisable() {
  GameManager::GameStartAction.Unsubscribe<&HexController::GameStartReaction>(this);
  GameManager::GameFallAction.Unsubscribe<&HexController::FallRection>(this);
  GameManager::StartInvasionAction.Unsubscribe<&HexController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&HexController::PeriodReaction>(this);
  Common::Hex::OpenHexAction.Unsubscribe<&HexController::OpenHexReaction>(this);
  TutorialSystem::StartOpenHexAction.Unsubscribe<&HexController::OpenStepReaction>(this);
  TutorialSystem::FinishAllTutorialAction.Unsubscribe<&HexController::FinishTutorialReaction>(this);
}

void HexController::OnDestroy() {
  StopHighlight();
  // Ends the drop tween, which could otherwise outlive the tile that started it. The service is
  // looked up with a null check, as it may be absent at this point.
  if (engine::TweenManager* tweens = GetScene().FindService<engine::TweenManager>()) {
    if (engine::SceneObject* content = filling.Get()) {
      tweens->Kill(*content);
    }
  }
}

WorldController* HexController::World() const {
  return dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
}

// Without either storage the tutorial counts as finished, so payment zones are not held back.
bool HexController::TutorialFinished() const {
  return tutorialStorageSO == nullptr || playerStorageSO == nullptr ||
         tutorialStorageSO->IsTutorialFinished(playerStorageSO->ConcretePlayer());
}

void HexController::SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* target = object.Get()) {
    target->SetActive(active);
  }
}

void HexController::GameStartReaction() {
  if (WorldController* world = World()) {
    world->AddHex(*this);
  } else {
    engine::Log::Error("Hex " + Owner().Name() + ": no world to register with");
  }
}

// A null record is ignored and the tile keeps the one it has. The contact is turned and the tile
// shown after the swap, so both use the new record.
void HexController::InitHex(std::shared_ptr<Common::Hex> hex) {
  if (hex == nullptr) {
    return;
  }
  concreteHex_ = std::move(hex);
  Common::Hex::NoteStateChange();
  SetContactPoint();
  SelectHexMode();
}

void HexController::SetContactPoint() {
  engine::SceneObject* contact = contactContainer.Get();
  WorldController* world = World();
  if (HexActivator == glm::ivec2(0, 0) || contact == nullptr || world == nullptr) {
    return;
  }
  glm::vec3 direction = world->GetHexPosition(HexActivator) - Owner().Position();
  // Flattened so that a height difference between the tiles does not tilt the contact; it turns
  // about the vertical axis alone.
  direction.y = 0;
  contact->SetRotation(engine::MathUtil::LookRotation(direction));
}

// Runs again on every OpenHexAction, so it must be harmless to repeat: once the state has left
// Hidden the first check returns. An Unavailable tile is not promoted here.
void HexController::CheckHexActivator() {
  if (concreteHex_->GetHexState() != HexState::Hidden || HexActivator == glm::ivec2(0, 0)) {
    return;
  }
  WorldController* world = World();
  if (world == nullptr || !world->CanActivate(HexActivator)) {
    return;
  }
  concreteHex_->SetHexState(HexState::Available);
  SelectHexMode();
}

void HexController::SelectHexMode() {
  switch (concreteHex_->GetHexState()) {
    case HexState::Available:
      SetActive(fogTransform, false);
      SetActive(filling, false);
      // While the tutorial runs the zone stays hidden here; OpenStepReaction shows it on the tile
      // a step points at.
      ShowPaymentZone(TutorialFinished());
      if (OpenHexDropZone* zone = coinDrop.Get()) {
        // The zone gets the current record, so it has to be initialised again after the record is
        // swapped. Its callback captures this tile, which must outlive any call of it.
        zone->Init(concreteHex_, [this] { OpenHex(); });
      }
      break;
    case HexState::Open:
      // The building gets its record before the content is switched on, so it is not shown without
      // one.
      SetUpBuilding();
      SetActive(fogTransform, false);
      ShowContent();
      ShowPaymentZone(false);
      break;
    case HexState::Unavailable:
    case HexState::Hidden:
      SetActive(fogTransform, true);
      SetActive(filling, false);
      ShowPaymentZone(false);
      break;
    default:
      break;
  }
}

void HexController::SetUpBuilding() {
  if (buildingHooks == nullptr) {
    return;
  }
  if (const BuildingHooks::SetUp setUp = buildingHooks->Find(concreteHex_->GetHexType())) {
    setUp(*this);
  }
}

void HexController::ShowContent() {
  engine::SceneObject* content = filling.Get();
  // Checked before the content is switched on: showing an already visible tile again makes no new
  // request.
  if (content != nullptr && !content->ActiveSelf()) {
    OrvanAdManager::AdManager::Request("nat");  // a native ad as the tile's content appears
  }
  SetActive(filling, true);
}

void HexController::ShowPaymentZone(bool visible) {
  SetActive(coinDropContainer, visible);
}

// The order matters. The record is opened first because SelectHexMode reads its state; the content
// is lifted while still hidden, so it appears at the top of its fall; the listed tiles follow once
// this one is complete. The tutorial step is reported last, when all of them have been handled.
void HexController::OpenHex() {
  SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition.Raise(
      SoundManagerCode::SoundType::OpenHex, Owner().Position());
  concreteHex_->OpenHex();
  DropContent();
  SelectHexMode();
  if (WorldController* world = World()) {
    // By index: the list belongs to this tile and is not changed by the tiles
    // it opens.
    for (size_t i = 0; i < OpeningHexs.size(); ++i) {
      world->TryOpenHex(OpeningHexs[i]);
    }
  }
  if (needCloseStep_) {
    StopHighlight();
    needCloseStep_ = false;
    TutorialSystem::FinishTutorialStepAction.Raise();
  }
}

void HexController::DropContent() {
  engine::SceneObject* content = filling.Get();
  if (content == nullptr) {
    return;
  }
  glm::vec3 position = content->LocalPosition();
  position.y = kDropHeight;
  content->SetLocalPosition(position);
  auto& tweens = GetScene().Service<engine::TweenManager>();
  // An earlier tween on the content would fight over its position. The new one lowers local y from
  // 8 to 0 in 0.4 seconds, slowing towards the end.
  tweens.Kill(*content);
  tweens.LocalMoveAxis(*content, engine::Axis::Y, 0.0f, kDropDuration)
      .SetEase(engine::Ease::OutQuad);
}

void HexController::StartHighlight() {
  engine::SceneObject* image = OpenImage.Get();
  engine::Visual* visual = image != nullptr ? image->GetComponent<engine::Visual>() : nullptr;
  if (visual == nullptr) {
    return;
  }
  auto& tweens = GetScene().Service<engine::TweenManager>();
  tweens.Kill(*visual);
  // Loops without end, so every path that ends the step has to call StopHighlight.
  tweens.GradientColor(*visual, tutorialStepGradient, gradientIntensity).SetLoops(-1);
}

void HexController::StopHighlight() {
  engine::SceneObject* image = OpenImage.Get();
  engine::Visual* visual = image != nullptr ? image->GetComponent<engine::Visual>() : nullptr;
  if (engine::TweenManager* tweens = GetScene().FindService<engine::TweenManager>();
      tweens != nullptr && visual != nullptr) {
    tweens->Kill(*visual);
  }
}

// All available tiles hear the step, and the coordinate picks one. With the target at (1, 2), the
// tile there shows its zone and blinks while the other available tiles hide theirs, leaving one
// place to pay.
void HexController::OpenStepReaction(glm::vec2 coordinate) {
  if (concreteHex_->GetHexState() != HexState::Available) {
    return;
  }
  if (glm::vec2(concreteHex_->GetHexPosition()) != coordinate) {
    ShowPaymentZone(false);
    return;
  }
  if (tutorialStorageSO != nullptr) {
    tutorialStorageSO->SetTutorialTarget(OpenImage.Get());
  }
  ShowPaymentZone(true);
  // Makes OpenHex report the step as finished; FallRection clears it without reporting.
  needCloseStep_ = true;
  StartHighlight();
}

void HexController::FinishTutorialReaction() {
  if (concreteHex_->GetHexState() == HexState::Available) {
    ShowPaymentZone(true);
  }
}

void HexController::PeriodReaction() {
  if (concreteHex_->GetHexState() == HexState::Available) {
    ShowPaymentZone(TutorialFinished());
  }
}

// Hides the zone for the invasion without touching the state, so PeriodReaction can bring it back.
void HexController::InvasionReaction() {
  if (concreteHex_->GetHexState() == HexState::Available) {
    ShowPaymentZone(false);
  }
}

void HexController::FallRection() {
  // Cloned again rather than handed over, so that changes in the next run do not alter the
  // starting values. The tile lets go of the record it shared and is not redrawn here.
  concreteHex_ = startingHex_->Clone();
  Common::Hex::NoteStateChange();
  if (needCloseStep_) {
    StopHighlight();
    needCloseStep_ = false;
  }
}

}  // namespace Environment
