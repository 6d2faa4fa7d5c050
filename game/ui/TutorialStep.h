#pragma once

#include <glm/vec2.hpp>

#include "game/core/ResourceType.h"
#include "game/ui/TutorialType.h"

namespace UserInterface {

// One step of the tutorial. Which fields matter depends on the type: the hex position for
// OpenHex and Upgrade, the resource and count for CollectResource and SaleOfResources.
class TutorialStep {
 public:
  TutorialStep() = default;
  TutorialStep(TutorialType type, glm::vec2 hexPosition, Common::ResourceType resource, int count)
      : type_(type), hexPosition_(hexPosition), resource_(resource), count_(count) {}

  TutorialType GetTutorialType() const { return type_; }
  // Grid coordinates of the tile the step is about.
  glm::vec2 GetHexPosition() const { return hexPosition_; }
  Common::ResourceType GetResourceType() const { return resource_; }
  int GetResourceCount() const { return count_; }

 private:
  TutorialType type_ = TutorialType::None;
  glm::vec2 hexPosition_{0, 0};
  Common::ResourceType resource_ = Common::ResourceType::None;
  int count_ = 0;
};

}  // namespace UserInterface
