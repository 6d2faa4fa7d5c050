#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/resources/ToolType.h"

namespace Factory {

// Shows the tool a workman has in hand: of its tools, only those of the asked kind are shown
// (None hides them all).
class WorkmanItemSelector : public engine::Component {
 public:
  struct ToolTransform {
    ResourcesCode::ToolType GetToolType = ResourcesCode::ToolType::None;
    engine::Ref<engine::SceneObject> ToolObject;
  };

  std::vector<ToolTransform> toolTransforms;

  void ItemShow(ResourcesCode::ToolType tool);
  ResourcesCode::ToolType Shown() const { return shown_; }

 private:
  ResourcesCode::ToolType shown_ = ResourcesCode::ToolType::None;
};

}  // namespace Factory
