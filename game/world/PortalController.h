#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Common {
class DependencyContainer;
}

namespace Environment {

// An enemy spawn point on a portal tile. Its tile registers it with the world each time the
// tile is shown open.
class PortalController : public engine::Component {
 public:
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  // Where enemies appear; the portal's own object when unset.
  engine::Ref<engine::SceneObject> SpownPosition;

  void Register();
  glm::vec3 SpawnPoint() const;
};

}  // namespace Environment
