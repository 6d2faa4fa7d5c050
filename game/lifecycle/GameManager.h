#pragma once

#include <cstddef>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class ScreenPower;
}  // namespace engine

namespace Common {

class DependencyContainer;
class PlayerStorage;

// Starts the game, owns the lifecycle channels and saves the game when the application pauses
// or quits.
//
// Between those it autosaves: after a tile opens, after a building goes up a level, when a day
// starts, and every kAutosaveInterval seconds of real time while anything changed. A request
// is kept until the frame's late step, so a cascade of openings saves once; the save itself is
// skipped when the text equals the last one written, and written by the store in the background.
//
// Start-up: when first started it raises GameStartAction (promo panel; the tiles register with
// the world). The promo bar's end loads the save game, which raises PlayerLoadedAction; from
// there LevelPrepareAction, LevelReadyAction, LevelStartAction and the first period follow inside
// that one call. Nothing is saved before a player has been loaded, so quitting during the promo
// panel cannot overwrite a stored game with defaults.
//
// The manager hears the lifecycle channels it listens to first (HandlerRank::First), wherever it
// stands among the subscribers: at level start the game panel is switched on before the world
// starts the day in the same raise; at a fall the save game is replaced (and the best result
// kept) before the world, the tiles and the buildings reset (the world reports the lost run from
// the invasion it stops); and the level start it raises from LevelReadyAction comes before the
// rest of the level-ready work (the island's walkable ground is rebuilt after it).
class GameManager : public engine::Component {
 public:
  // Lifecycle channels, all without arguments.
  static inline engine::Channel<> GameStartAction;
  static inline engine::Channel<> PlayerLoadedAction;
  static inline engine::Channel<> LevelPrepareAction;
  static inline engine::Channel<> LevelReadyAction;
  static inline engine::Channel<> LevelStartAction;
  static inline engine::Channel<> PreparePeriodAction;
  static inline engine::Channel<> StartPeriodAction;
  static inline engine::Channel<> StartTutorialAction;
  static inline engine::Channel<> StartInvasionAction;
  static inline engine::Channel<> FinishInvasionAction;
  static inline engine::Channel<> GameFallAction;
  static inline engine::Channel<> LoadingWorldError;
  static inline engine::Channel<> NeedShowPromoAction;
  static inline engine::Channel<> PromoShowAction;
  static inline engine::Channel<> FatalError;
  static inline engine::Channel<> RewardedVideLoadingAction;

  static constexpr size_t kTweenCapacity = 1500;
  static constexpr size_t kSequenceCapacity = 50;
  // Seconds of real time between two autosaves of a game that changed.
  static constexpr double kAutosaveInterval = 60;

  // Process-wide developer flag, copied from isDevMode when the manager is created.
  static inline bool IsDevMode = false;

  // Set up before the manager is created.
  PlayerStorage* playerStorageSO = nullptr;
  DependencyContainer* dependencyContainerSO = nullptr;
  engine::Ref<engine::SceneObject> playerSpown;
  bool isDevMode = false;
  // The platform's screen control; null where there is none.
  engine::ScreenPower* screenPower = nullptr;

  bool PlayerIsLoaded() const { return playerIsLoaded_; }

  // Writes the save game, once a player has been loaded.
  void SavePlayer();

  void StartGame();
  void PlayerLoaded();
  void LevelReady();
  void StartLevel();
  void Fall();
  void LoadingError();
  // A moment to autosave (tile opened, building upgraded, day started).
  void AutosaveReaction();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  bool playerIsLoaded_ = false;
  bool autosaveRequested_ = false;
  double lastAutosave_ = 0;  // real time
};

}  // namespace Common
