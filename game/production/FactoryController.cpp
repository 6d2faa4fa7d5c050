/*
 * Runs a factory's warehouse: units come in from workmen, stand as blocks in a grid and go to the
 * hero in batches. ShowFactory must come first, since it sets the tile record and finds the
 * settings that ConfigureFactory uses unchecked. After that PlaceResource adds units, while the
 * take routine removes them through HandOver and GetResource; SetStock passes both changes to the
 * record and the status bar. Level and stock are read from the record when needed, but the
 * capacity is cached until the next ConfigureFactory. Game events open and close the take spot,
 * and a fall empties the stock.
 */
#include "game/production/FactoryController.h"

#include <algorithm>
#include <climits>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameStorage.h"
#include "game/core/Hex.h"
#include "game/core/LevelParts.h"
#include "game/core/Tags.h"
#include "game/effects/BuildingUpgrade.h"
#include "game/effects/ContactRing.h"
#include "game/effects/SoundManager.h"
#include "game/effects/VibrationController.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/production/FactoryStatusBar.h"
#include "game/production/FactoryStorage.h"
#include "game/production/SpecialContactPoint.h"
#include "game/production/WHCell.h"
#include "game/production/WorkManController.h"
#include "game/resources/ResourcePoolController.h"
#include "game/resources/ResourcesStorage.h"
#include "game/ui/InfoSplashController.h"
#include "game/ui/TutorialStorage.h"
#include "game/ui/TutorialSystem.h"

namespace Factory {

namespace {

using Common::GameManager;
using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;
using UserInterface::TutorialSystem;

constexpr float kTextureStep = 3.0f;
// Where the floating amount shows, from the hero.
const glm::vec3 kSplashOffset{3.0f, 1.5f, 0.0f};

// Given to flights towards the hero: HandOver books the units itself, so an arrival has nothing
// left to do.
const ResourcesCode::ResourcePoolController::Completion kNoCompletion;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* target = object.Get()) {
    target->SetActive(shown);
  }
}

}  // namespace

// Rounds down to full layers and adds one. With 3 by 4 cells a layer is 12: capacity 25 gives 12 *
// (2 + 1) = 36, and an exact 24 gives 36 too. Sizes of zero or less count as 1, which keeps the
// divisor above zero.
int FactoryController::CellCount(int capacity, int cellsInRow, int cellsInColumn) {
  const int layer = std::max(cellsInRow, 1) * std::max(cellsInColumn, 1);
  return layer * (std::max(capacity, 0) / layer + 1);
}

void FactoryController::Awake() {
  SetShown(uiTargeter, false);
  // Built once from takeSpeed, so the tuning has to be set before Awake.
  takeDellay_ = engine::Wait::Seconds(takeSpeed);
  placeResource_ = [this] { PlaceResource(); };
}

// Contact with the hero is left to ShowFactory, and the end of a tutorial step to
// StartCollectStepReaction. The start of the tutorial gets the same reaction as a new period.
void FactoryController::OnEnable() {
  GameManager::GameFallAction.Subscribe<&FactoryController::GameFallReaction>(this);
  GameManager::StartInvasionAction.Subscribe<&FactoryController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&FactoryController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&FactoryController::PeriodReaction>(this);
  TutorialSystem::StartCollectResourcesAction
      .Subscribe<&FactoryController::StartCollectStepReaction>(this);
  TutorialSystem::FinishAllTutorialAction.Subscribe<&FactoryController::FinishTutorialReaction>(
      this);
  if (FactoryStatusBar* bar = statusBar.Get()) {
    bar->InteractAction.Subscribe<&FactoryController::InteractReaction>(this);
  }
}

void FactoryController::OnDisable() {
  GameManager::GameFallAction.Unsubscribe<&FactoryController::GameFallReaction>(this);
  GameManager::StartInvasionAction.Unsubscribe<&FactoryController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&FactoryController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&FactoryController::PeriodReaction>(this);
  TutorialSystem::StartCollectResourcesAction
      .Unsubscribe<&FactoryController::StartCollectStepReaction>(this);
  TutorialSystem::FinishAllTutorialAction.Unsubscribe<&FactoryController::FinishTutorialReaction>(
      this);
  // This subscription exists only during a collect step, so the flag tells whether there is one to
  // undo.
  if (watchingStep_) {
    TutorialSystem::FinishTutorialStepAction.Unsubscribe<&FactoryController::FinishStepReaction>(
        this);
    watchingStep_ = false;
  }
  if (FactoryStatusBar* bar = statusBar.Get()) {
    bar->InteractAction.Unsubscribe<&FactoryController::InteractReaction>(this);
  }
  if (SpecialContactPoint* point = playerTakeOffPoint.Get()) {
    point->ContactAction.Unsubscribe<&FactoryController::ContactWithPlayerReaction>(this);
  }
}

// The animations of PlayDelivery call back into this object to clear inWork_, so they must end
// with it: the spin is killed through the moving part, the delayed call through the factory
// itself.
void FactoryController::OnDestroy() {
  auto* tweens = GetScene().FindService<engine::TweenManager>();
  if (tweens == nullptr) {
    return;
  }
  for (const auto* object : {factoryMobileKind.Get(), factoryBody.Get()}) {
    if (object != nullptr) {
      tweens->Kill(*object);
    }
  }
  ring_.Stop(contactImage.Get());
  tweens->Kill(*this);
}

// Set-up.

void FactoryController::ShowFactory(std::shared_ptr<Common::Hex> hex) {
  if (hex == nullptr) {
    return;
  }
  concreteHex_ = std::move(hex);
  settings_ = factoryStorageSO != nullptr
                  ? factoryStorageSO->GetConcreteFactorySettings(FactoryType)
                  : nullptr;
  // Returning here keeps ConfigureFactory from using a null settings_. The error is logged once,
  // however often the tile is shown.
  if (settings_ == nullptr) {
    if (!reportedNoSettings_) {
      reportedNoSettings_ = true;
      engine::Log::Error("Factory " + Owner().Name() + ": no factory settings for its kind; it " +
                         "stays idle");
    }
    return;
  }
  if (SpecialContactPoint* point = playerTakeOffPoint.Get()) {
    point->Init(Common::Tags::Player);
    // Shown again on every island build: one handler, not one per build.
    point->ContactAction.Unsubscribe<&FactoryController::ContactWithPlayerReaction>(this);
    point->ContactAction.Subscribe<&FactoryController::ContactWithPlayerReaction>(this);
  }
  // The order matters: ConfigureFactory makes the cells, ClarifyValues shows those below the
  // stock, and the bar then reads settings, stock and level.
  ConfigureFactory();
  ClarifyValues();
  if (FactoryStatusBar* bar = statusBar.Get()) {
    bar->Init(*this);
  }
  ShowStatusBar();
  SetShown(uiTargeter, true);
}

// Runs at every show with valid settings and after an upgrade. It adds only what is lacking for
// the current level, so a repeat at the same level makes no second set of cells or workmen.
void FactoryController::ConfigureFactory() {
  resMaximumCount_ = settings_->Capacity(Level());
  if (!cellTemplate.empty()) {
    PrepareCells();
  }
  PrepareWorkMen();
  Tint();
}

void FactoryController::PrepareCells() {
  engine::SceneObject* origin = firstCellPosition.Get();
  if (origin == nullptr) {
    return;
  }
  const int layer = std::max(cellsInRow, 1) * std::max(cellsInColumn, 1);
  const int column = std::max(cellsInColumn, 1);
  const int count = CellCount(resMaximumCount_, cellsInRow, cellsInColumn);
  whCells_.reserve(static_cast<size_t>(count));
  // Appends only the missing cells. A cell's place depends on its index and not on the capacity,
  // so an upgrade leaves the existing blocks where they are. A failure has to return: the vector
  // would not grow and the loop would not end.
  while (static_cast<int>(whCells_.size()) < count) {
    const int n = static_cast<int>(whCells_.size());
    engine::SceneObject* object = GetScene().Instantiate(cellTemplate, origin);
    WHCell* cell = object != nullptr ? object->GetComponent<WHCell>() : nullptr;
    if (cell == nullptr) {
      engine::Log::Error("Factory " + Owner().Name() + ": the cell template " + cellTemplate +
                         " makes no warehouse cell");
      return;
    }
    whCells_.emplace_back(cell);
    // With 3 by 4 cells, n = 17 gives i = 17 / 12 = 1, j = 5 / 4 = 1 and k = 17 % 4 = 1. Taking k
    // straight from n works because a layer is a multiple of column. i becomes the y offset, so a
    // new layer starts on top once 12 cells are placed.
    const int i = n / layer;
    const int j = (n % layer) / column;
    const int k = n % column;
    cell->Init(cellsDistance *
               glm::vec3(static_cast<float>(j), static_cast<float>(i), static_cast<float>(k)));
  }
}

void FactoryController::PrepareWorkMen() {
  const int wanted = settings_->WorkmenCount(Level());
  // i counts attempts, not successes, so with a bad template the loop still ends, after one error
  // for each workman wanted.
  for (int i = static_cast<int>(workMen_.size()); i < wanted; ++i) {
    AddWorkMan();
  }
}

void FactoryController::AddWorkMan() {
  engine::SceneObject* home = workmanShowPosition.Get();
  engine::SceneObject* object =
      workmanTemplate.empty() ? nullptr : GetScene().Instantiate(workmanTemplate, home);
  WorkManController* workman =
      object != nullptr ? object->GetComponent<WorkManController>() : nullptr;
  if (workman == nullptr) {
    engine::Log::Error("Factory " + Owner().Name() + ": no workman template " + workmanTemplate);
    return;
  }
  workMen_.emplace_back(workman);
  workman->Init(*this);
}

void FactoryController::Tint() {
  const engine::Color grade = gameStorageSO != nullptr
                                  ? gameStorageSO->GameBaseParameters().GradeColor(Level())
                                  : engine::Color::White();
  if (engine::Visual* body = gradeRenderer.Get()) {
    body->color = grade;
  }
  if (engine::Visual* product = productRenderer.Get()) {
    product->color = productColor;
  }
  Common::LevelParts::ShowOn(factoryBody.Get(), Level());
}

// Brings the whole grid in line with the stock, for changes larger than one unit. Cells already in
// the right state are left alone, so a repeat does not restart their show or hide.
void FactoryController::ClarifyValues() {
  const int stock = Stock();
  for (size_t n = 0; n < whCells_.size(); ++n) {
    WHCell* cell = whCells_[n].Get();
    if (cell == nullptr) {
      continue;
    }
    const bool wanted = static_cast<int>(n) < stock;
    if (!wanted && cell->IsVisible()) {
      cell->HideCell();
    } else if (wanted && !cell->IsVisible()) {
      cell->ShowCell();
    }
  }
  if (engine::Collider* collider = storageCollider.Get()) {
    collider->SetEnabled(false);
  }
}

// Stock.

int FactoryController::Stock() const {
  return concreteHex_ != nullptr ? concreteHex_->ZoneStockpile() : 0;
}

int FactoryController::Level() const {
  return concreteHex_ != nullptr ? concreteHex_->GetHexLevel() : 0;
}

// Does not check the range: PlaceResource stops at the capacity and GetResource at zero before
// calling it. Nor does it touch the cells; both callers switch their own block.
void FactoryController::SetStock(int stock) {
  if (concreteHex_ != nullptr) {
    concreteHex_->SetZoneStockpile(stock);
  }
  if (engine::Collider* collider = storageCollider.Get()) {
    collider->SetEnabled(false);
  }
  if (FactoryStatusBar* bar = statusBar.Get()) {
    bar->SetCount(stock);
  }
}

bool FactoryController::CanReceiveResources() const {
  return concreteHex_ != nullptr && Stock() < resMaximumCount_;
}

// Clamps because callers may ask past the grid: capacity 11 in layers of 12 has cells 0 to 11, so
// at stock 11 GetPlacePosition asks for 12 and gets 11. Null means no grid or a lost cell, and the
// callers then use the factory itself.
engine::SceneObject* FactoryController::CellObject(int index) const {
  if (whCells_.empty()) {
    return nullptr;
  }
  const int last = static_cast<int>(whCells_.size()) - 1;
  WHCell* cell = whCells_[static_cast<size_t>(std::clamp(index, 0, last))].Get();
  return cell != nullptr ? &cell->Owner() : nullptr;
}

engine::SceneObject* FactoryController::GetPlacePosition() const {
  engine::SceneObject* cell = CellObject(Stock() + 1);
  return cell != nullptr ? cell : &Owner();
}

glm::vec3 FactoryController::GetTakePosition() const {
  const engine::SceneObject* cell = CellObject(Stock());
  return cell != nullptr ? cell->Position() : Owner().Position();
}

glm::vec3 FactoryController::WorkmanShowPosition() const {
  const engine::SceneObject* home = workmanShowPosition.Get();
  return home != nullptr ? home->Position() : Owner().Position();
}

glm::vec3 FactoryController::WorkmanReleasePoint() const {
  const engine::SceneObject* point = workmanReleasePoint.Get();
  return point != nullptr ? point->Position() : Owner().Position();
}

// Capacity is checked again on arrival, because other units may have landed since the workman
// asked: at stock 9 of 10, two flights can both be under way, and the second finds 10. The stock
// before the increase is the index of the cell to fill, so the tenth unit shows cell 9.
void FactoryController::PlaceResource() {
  const int stock = Stock();
  if (concreteHex_ == nullptr || stock >= resMaximumCount_) {
    return;  // the unit is lost
  }
  if (stock < static_cast<int>(whCells_.size())) {
    if (WHCell* cell = whCells_[static_cast<size_t>(stock)].Get()) {
      cell->ShowCell();
    }
  }
  // A unit that lands during the animation is still booked; it just starts no second one.
  if (!inWork_) {
    PlayDelivery();
  }
  SetStock(stock + 1);
}

void FactoryController::PlayDelivery() {
  inWork_ = true;
  auto& tweens = GetScene().Service<engine::TweenManager>();
  if (engine::SceneObject* part = factoryMobileKind.Get()) {
    // Starts from the rest pose, so that every spin covers the same angle and does not begin where
    // the last one ended.
    part->SetLocalRotation(glm::quat(1, 0, 0, 0));
    tweens.LocalRotate(*part, RotateVector(), kDeliveryTime, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([this] { inWork_ = false; });
    return;
  }
  // No moving part: the product's picture scrolls on.
  offsetVector.y += kTextureStep;
  tweens.DelayedCall(
      kDeliveryTime, [this] { inWork_ = false; }, this);
}

// The lowered stock is also the index of the topmost block: 5 becomes 4 and cell 4 hides. At zero
// nothing changes.
void FactoryController::GetResource() {
  const int stock = Stock() - 1;
  if (stock < 0) {
    return;
  }
  SetStock(stock);
  if (stock < static_cast<int>(whCells_.size())) {
    if (WHCell* cell = whCells_[static_cast<size_t>(stock)].Get()) {
      cell->HideWithAnimation();
    }
  }
}

// Hand-over to the hero.

PlayerCode::PlayerController* FactoryController::Hero() const {
  return dependencyContainerSO != nullptr ? dependencyContainerSO->GetPlayerController() : nullptr;
}

bool FactoryController::IsTaking() const {
  return GetScene().Routines().IsRunning(takeRoutine_);
}

// A new contact replaces the running routine, so two never draw on the stock at once. Batches
// begin again at 1, and the notice that the hero is full may show again.
void FactoryController::ContactWithPlayerReaction() {
  StopRoutine(takeRoutine_);
  takeRoutine_ = StartRoutine(TakeProcess());
}

// Hero, stock and room are read afresh on each tick. From stock 10 with ample room the ticks give
// 1, 2, 4 and then the last 3 of a batch of 8; the next finds nothing and resets the batch. The
// loop goes on while empty, so a waiting hero gets new deliveries, with a batch of 2 on the tick
// after a reset because doubling comes first.
engine::Routine FactoryController::TakeProcess() {
  int batch = 1;
  bool saidFull = false;  // once a visit
  for (bool first = true;; first = false) {
    bool empty = false;
    if (!first) {
      // A doubling that would leave the 32-bit range counts as an empty tick.
      if (batch > INT_MAX / 2) {
        empty = true;
      } else {
        batch *= 2;
      }
    }
    PlayerCode::PlayerController* hero = Hero();
    const engine::SceneObject* point =
        playerTakeOffPoint.Get() != nullptr ? &playerTakeOffPoint->Owner() : &Owner();
    if (hero == nullptr ||
        glm::distance(point->Position(), hero->Owner().Position()) > takeDistance) {
      break;
    }
    const int room = hero->CarryRoom(FactoryType);
    // The tightest limit wins: batch 8, stock 5 and room 3 give 3 units.
    const int units = empty ? 0 : std::min({batch, Stock(), room});
    // Needs stock on hand, so an empty factory does not tell the hero that he is full.
    if (room <= 0 && Stock() > 0 && !saidFull) {
      saidFull = true;
      UserInterface::InfoSplashController::ShowFullAction.Raise(hero->Owner().Position() +
                                                                kSplashOffset);
    }
    if (units <= 0) {
      batch = 1;
    } else {
      HandOver(*hero, units);
    }
    co_await takeDellay_;
  }
  // Reached when the loop ends by itself, not when StopRoutine cuts it off; it drops the handle of
  // the finished routine.
  takeRoutine_.Forget();
}

// Expects units to be within the stock and the hero's room, as TakeProcess ensures. The hero is
// credited at once; the flights are only for show and are skipped when nobody listens.
void FactoryController::HandOver(PlayerCode::PlayerController& hero, int units) {
  SoundManager::PlaySomeSoundOnceAtPosition.Raise(SoundType::Unload, Owner().Position());
  auto& flight = ResourcesCode::ResourcePoolController::PlayResourceMoveWithJumpAction;
  engine::SceneObject* target = hero.ResPoint() != nullptr ? hero.ResPoint() : &hero.Owner();
  for (int i = 0; i < units; ++i) {
    // Must come before GetTakePosition: at stock 5 it leaves 4, and the flight then starts at cell
    // 4, the one just emptied.
    GetResource();
    if (flight.HasSubscribers()) {
      flight.Raise(GetTakePosition(), *target, FactoryType, kNoCompletion, false, 0.0f);
    }
  }
  hero.AddResource(FactoryType, units);
  Effects::VibrationController::Vibrate(kVibration);
  auto& splash = UserInterface::InfoSplashController::ShowInfoSplashAction;
  if (splash.HasSubscribers()) {
    const std::string_view icon =
        resourcesStorageSO != nullptr ? resourcesStorageSO->GetResourceSprite(FactoryType) : "";
    splash.Raise(hero.Owner().Position() + kSplashOffset, units, engine::Color::White(), icon);
  }
  HandOverAction.Raise(FactoryType, units);
}

// Upgrade.

void FactoryController::Upgrade() {
  if (concreteHex_ == nullptr || settings_ == nullptr) {
    return;
  }
  // Run is given the tile record before anything is rebuilt, because ConfigureFactory and the bar
  // take the level from that record.
  Effects::BuildingUpgrade::Run(Owner().Position(), factoryBody.Get(), shakeTime,
                                concreteHex_.get());
  ConfigureFactory();
  ClarifyValues();
  if (FactoryStatusBar* bar = statusBar.Get()) {
    bar->Init(*this);
  }
}

// Reactions.

bool FactoryController::TutorialFinished() const {
  return tutorialStorageSO == nullptr || playerStorageSO == nullptr ||
         tutorialStorageSO->IsTutorialFinished(playerStorageSO->ConcretePlayer());
}

void FactoryController::ShowStatusBar() {
  if (FactoryStatusBar* bar = statusBar.Get()) {
    bar->Owner().SetActive(TutorialFinished());
  }
}

void FactoryController::ShowTakeSpot(bool shown) {
  SetShown(contactPoint, shown);
  if (SpecialContactPoint* point = playerTakeOffPoint.Get()) {
    point->Owner().SetActive(shown);
  }
}

void FactoryController::InteractReaction(bool status) {
  if (status) {
    ring_.Touch(contactImage.Get(), borderColor);
  } else {
    ring_.Release(contactImage.Get());
  }
}

// Reverses InvasionReaction, except that the bar returns only after the tutorial. A stopped
// hand-over is not resumed; it takes a new contact.
void FactoryController::PeriodReaction() {
  ShowStatusBar();
  ShowTakeSpot(true);
  SetShown(uiTargeter, true);
}

void FactoryController::InvasionReaction() {
  if (FactoryStatusBar* bar = statusBar.Get()) {
    bar->Owner().SetActive(false);
  }
  ShowTakeSpot(false);
  // Hiding the spot would not end a running hand-over, which checks only the hero's distance.
  StopRoutine(takeRoutine_);
  SetShown(uiTargeter, false);
}

void FactoryController::FinishTutorialReaction() {
  ShowStatusBar();
}

void FactoryController::GameFallReaction() {
  StopRoutine(takeRoutine_);
  if (concreteHex_ != nullptr) {
    concreteHex_->SetZoneStockpile(0);
  }
  ClarifyValues();
  // With the list empty, PrepareWorkMen counts from zero and the next ShowFactory staffs the
  // factory anew.
  workMen_.clear();  // each workman destroys himself on the fall
}

void FactoryController::StartCollectStepReaction(Common::ResourceType kind, int /*count*/) {
  if (kind != FactoryType) {
    return;
  }
  engine::SceneObject* ring = contactImage.Get();
  if (tutorialStorageSO != nullptr) {
    tutorialStorageSO->SetTutorialTarget(ring);
  }
  ring_.Pulse(ring, tutorialStepGradient, gradientIntensity);
  // Keeps it to one subscription if another collect step starts before the last has finished.
  if (!watchingStep_) {
    watchingStep_ = true;
    TutorialSystem::FinishTutorialStepAction.Subscribe<&FactoryController::FinishStepReaction>(
        this);
  }
}

void FactoryController::FinishStepReaction() {
  ring_.Calm(contactImage.Get());
  watchingStep_ = false;
  TutorialSystem::FinishTutorialStepAction.Unsubscribe<&FactoryController::FinishStepReaction>(
      this);
}

}  // namespace Factory
