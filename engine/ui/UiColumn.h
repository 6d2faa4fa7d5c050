#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Stacks the active children of its object from the top down, `spacing` canvas units apart
// (each child's UiRect keeps its x; its y is set), so hidden children leave no gap. Runs late in
// the frame; allocates nothing.
class UiColumn : public Component {
 public:
  float spacing = 100;
  float top = 0;  // y of the first child, measured down from the top

 protected:
  void LateUpdate() override;
};

}  // namespace engine
