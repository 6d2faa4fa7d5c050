/*
 * Sets y in child order: with top 20 and spacing 100, active children get -20, -120, -220.
 * Children without a UiRect take no place.
 */
#include "engine/ui/UiColumn.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiColumn::LateUpdate() {
  SceneObject& object = Owner();
  float y = -top;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    SceneObject& child = object.Child(i);
    auto* rect = child.GetComponent<UiRect>();
    if (rect == nullptr || !child.ActiveSelf()) {
      continue;
    }
    rect->SetAnchoredY(y);
    y -= spacing;
  }
}

}  // namespace engine
