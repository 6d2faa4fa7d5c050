/*
 * Switches the listed parts of a body on or off by level.
 */
#include "game/core/LevelParts.h"

namespace Common {

void LevelParts::Add(engine::SceneObject& part, int fromLevel, int toLevel) {
  parts_.push_back({engine::Ref<engine::SceneObject>(part), fromLevel, toLevel});
}

void LevelParts::Show(int level) {
  for (const Entry& entry : parts_) {
    if (engine::SceneObject* part = entry.part.Get()) {
      // Both ends belong to the range: a part listed from 3 to 5 shows at 3 and at 5.
      part->SetActive(level >= entry.from && level <= entry.to);
    }
  }
}

void LevelParts::ShowOn(engine::SceneObject* body, int level) {
  if (body == nullptr) {
    return;
  }
  if (LevelParts* parts = body->GetComponent<LevelParts>()) {
    parts->Show(level);
  }
}

}  // namespace Common
