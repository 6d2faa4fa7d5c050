#pragma once

#include "game/core/DependencyContainer.h"
#include "game/lifecycle/PlayerStorage.h"

namespace engine {
class AnalyticsSink;
class Scene;
}  // namespace engine

namespace Common {

// The scene's own shared assets: the service container and the save-game holder. Made with the
// game scene (scene.Service<GameSession>()) and destroyed after every object of it, so every
// component can hold plain pointers to them.
class GameSession {
 public:
  explicit GameSession(engine::Scene& scene);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  DependencyContainer& Dependencies() { return dependencies_; }
  PlayerStorage& Players() { return players_; }

  // Analytics events of this game go to `sink` until the session ends (null: dropped).
  void UseAnalytics(engine::AnalyticsSink* sink);

 private:
  DependencyContainer dependencies_;
  PlayerStorage players_;
  engine::AnalyticsSink* analytics_ = nullptr;
};

}  // namespace Common
