/*
 * Lists a portal with the world so that it can be drawn when enemies spawn, and answers where they
 * appear; when no world is found, it logs an error and the portal stays unlisted.
 */
#include "game/world/PortalController.h"

#include "engine/core/Log.h"
#include "game/core/DependencyContainer.h"
#include "game/world/WorldController.h"

namespace Environment {

void PortalController::Register() {
  WorldController* world =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
  if (world == nullptr) {
    engine::Log::Error("Portal " + Owner().Name() + ": no world to register with");
    return;
  }
  world->RegisterEnemyPortal(*this);
}

glm::vec3 PortalController::SpawnPoint() const {
  const engine::SceneObject* point = SpownPosition.Get();
  return point != nullptr ? point->Position() : Owner().Position();
}

}  // namespace Environment
