/*
 * Remembers the asked tool and switches each listed object on or off to match, skipping empty
 * references.
 */
#include "game/production/WorkmanItemSelector.h"

namespace Factory {

void WorkmanItemSelector::ItemShow(ResourcesCode::ToolType tool) {
  shown_ = tool;
  for (const ToolTransform& record : toolTransforms) {
    if (engine::SceneObject* object = record.ToolObject.Get()) {
      object->SetActive(record.GetToolType == tool);
    }
  }
}

}  // namespace Factory
