/*
 * Raises ContactAction when a collider with the chosen tag enters, and stays silent until Init
 * gives a tag.
 */
#include "game/production/SpecialContactPoint.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Factory {

void SpecialContactPoint::OnTriggerEnter(engine::Collider& other) {
  if (!interestingTag_.empty() && other.Owner().CompareTag(interestingTag_)) {
    ContactAction.Raise();
  }
}

}  // namespace Factory
