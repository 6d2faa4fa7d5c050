#pragma once

#include "game/core/DependencyContainer.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/ScreensStorage.h"

namespace engine {
class AnalyticsSink;
class Scene;
}  // namespace engine

namespace Common {

// The scene's own shared assets: the service container, the save-game holder and, for a game
// built without loaded screen looks, the defaults it uses instead. Made with the game scene
// (scene.Service<GameSession>()) and destroyed after every object of it, so every component can
// hold plain pointers to them.
class GameSession {
 public:
  explicit GameSession(engine::Scene& scene);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  DependencyContainer& Dependencies() { return dependencies_; }
  PlayerStorage& Players() { return players_; }
  // The screens' looks of a game built without loaded ones.
  UserInterface::ScreensStorage& DefaultScreens() { return defaultScreens_; }

  // Analytics events of this game go to `sink` for as long as the scene lives (null: dropped).
  void UseAnalytics(engine::AnalyticsSink* sink);

 private:
  engine::Scene& scene_;
  DependencyContainer dependencies_;
  PlayerStorage players_;
  UserInterface::ScreensStorage defaultScreens_;
};

}  // namespace Common
