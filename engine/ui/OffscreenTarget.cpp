/*
 * Lists the target with its scene's service when enabled and takes it off when disabled.
 */
#include "engine/ui/OffscreenTarget.h"

#include "engine/scene/Scene.h"
#include "engine/ui/OffscreenTargets.h"

namespace engine {

void OffscreenTarget::OnEnable() {
  GetScene().Service<OffscreenTargets>().Add(*this);
}

void OffscreenTarget::OnDisable() {
  GetScene().Service<OffscreenTargets>().Remove(*this);
}

}  // namespace engine
