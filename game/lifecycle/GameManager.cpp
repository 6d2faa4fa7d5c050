/*
 * Turns lifecycle events into panel changes, music and saves by raising and hearing static
 * channels. StartGame shows the promo panel; once a player is loaded, PlayerLoaded raises
 * LevelPrepareAction, and LevelReady passes on to LevelStartAction, which shows the game panel.
 * Tile, upgrade and day events only set a flag, which LateUpdate turns into an autosave.
 * SavePlayer and LateUpdate do nothing until PlayerLoaded has set playerIsLoaded_.
 */
#include "game/lifecycle/GameManager.h"

#include "engine/core/Log.h"
#include "engine/platform/ScreenPower.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Hex.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/UIController.h"

namespace Common {

using UserInterface::UIController;
using UserInterface::UIPanelType;

void GameManager::Awake() {
  if (dependencyContainerSO != nullptr) {
    dependencyContainerSO->SetPlayerSpownPosition(playerSpown);
  }
  IsDevMode = isDevMode;
  // The player steers with a finger and watches timers: the screen must never dim or sleep.
  if (screenPower != nullptr) {
    screenPower->KeepScreenOn(true);
  }
  // The many small resource, coin and interface animations never have to grow the pools.
  GetScene().Service<engine::TweenManager>().SetCapacity(kTweenCapacity, kSequenceCapacity);
}

void GameManager::OnEnable() {
  // Ahead of every other listener, whenever they subscribed (see the class comment).
  constexpr engine::HandlerRank kFirst = engine::HandlerRank::First;
  LevelStartAction.Subscribe<&GameManager::StartLevel>(this, kFirst);
  LevelReadyAction.Subscribe<&GameManager::LevelReady>(this, kFirst);
  PlayerLoadedAction.Subscribe<&GameManager::PlayerLoaded>(this, kFirst);
  GameStartAction.Subscribe<&GameManager::StartGame>(this, kFirst);
  GameFallAction.Subscribe<&GameManager::Fall>(this, kFirst);
  LoadingWorldError.Subscribe<&GameManager::LoadingError>(this, kFirst);
  // These take no rank: the handler only sets a flag, so its place among the listeners does not
  // matter.
  Hex::OpenHexAction.Subscribe<&GameManager::AutosaveReaction>(this);
  Hex::UpgradeHexAction.Subscribe<&GameManager::AutosaveReaction>(this);
  StartPeriodAction.Subscribe<&GameManager::AutosaveReaction>(this);
}

// The channels are static and outlive this manager, so each subscription made in OnEnable has to
// be taken back here.
void GameManager::OnDisable() {
  LevelStartAction.Unsubscribe<&GameManager::StartLevel>(this);
  LevelReadyAction.Unsubscribe<&GameManager::LevelReady>(this);
  PlayerLoadedAction.Unsubscribe<&GameManager::PlayerLoaded>(this);
  GameStartAction.Unsubscribe<&GameManager::StartGame>(this);
  GameFallAction.Unsubscribe<&GameManager::Fall>(this);
  LoadingWorldError.Unsubscribe<&GameManager::LoadingError>(this);
  Hex::OpenHexAction.Unsubscribe<&GameManager::AutosaveReaction>(this);
  Hex::UpgradeHexAction.Unsubscribe<&GameManager::AutosaveReaction>(this);
  StartPeriodAction.Unsubscribe<&GameManager::AutosaveReaction>(this);
}

void GameManager::Start() {
  GameStartAction.Raise();
}

void GameManager::AutosaveReaction() {
  autosaveRequested_ = true;
}

void GameManager::LateUpdate() {
  if (!playerIsLoaded_ || playerStorageSO == nullptr) {
    return;
  }
  const double now = GetScene().GetTime().RealTime();
  // The interval runs from the last attempt, requested or timed, even when the storage found
  // nothing new to write. After an autosave at 70 s the next timed one is due at 130 s; a request
  // at 100 s moves it to 160 s.
  if (autosaveRequested_ || now - lastAutosave_ >= kAutosaveInterval) {
    autosaveRequested_ = false;
    lastAutosave_ = now;
    playerStorageSO->AutosavePlayer();
  }
}

void GameManager::OnDestroy() {
  SavePlayer();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) {
    SavePlayer();
  }
}

void GameManager::OnApplicationQuit() {
  SavePlayer();
}

// Destroy, pause and quit come here rather than to AutosavePlayer, whose background write might
// not finish before the process ends.
void GameManager::SavePlayer() {
  if (playerIsLoaded_ && playerStorageSO != nullptr) {
    playerStorageSO->SavePlayer();
  }
}

void GameManager::StartGame() {
  if (dependencyContainerSO != nullptr) {
    dependencyContainerSO->ClearDependency();
  }
  UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Promo);
}

void GameManager::PlayerLoaded() {
  playerIsLoaded_ = true;
  // The interval starts at the load, so time spent on the promo panel does not count towards the
  // first timed autosave.
  lastAutosave_ = GetScene().GetTime().RealTime();
  static const SoundManagerCode::SoundManager::KeepPlaying kForever = [] { return true; };
  SoundManagerCode::SoundManager::PlaySomeSoundContinuous.Raise(
      SoundManagerCode::SoundType::MainMelody, kForever);
  LevelPrepareAction.Raise();
}

void GameManager::LevelReady() {
  LevelStartAction.Raise();
}

void GameManager::StartLevel() {
  UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
}

void GameManager::Fall() {
  if (playerStorageSO != nullptr) {
    if (dependencyContainerSO != nullptr) {
      // The days must be read and the result recorded before CreateNewPlayer, which replaces the
      // record both take them from. The result panel comes last and can rely on the value handed
      // to the container.
      dependencyContainerSO->SetBestResult(playerStorageSO->ConcretePlayer().SurvivalDays());
    }
    playerStorageSO->RecordResult();
    playerStorageSO->CreateNewPlayer();
  }
  UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);
}

void GameManager::LoadingError() {
  engine::Log::Error("World Loading Error");
}

}  // namespace Common
