#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "game/core/ResourceType.h"

namespace UserInterface {

// Leads a new player through the tutorial's steps, one at a time.
class TutorialSystem : public engine::Component {
 public:
  // An open-hex step starts: the tile at this grid coordinate is the target.
  static inline engine::Channel<glm::vec2> StartOpenHexAction;
  // An upgrade step starts: the building on the tile at this grid coordinate is the target.
  static inline engine::Channel<glm::vec2> StartUpgradeHexAction;
  // A collect step starts: gather this many of the kind.
  static inline engine::Channel<Common::ResourceType, int> StartCollectResourcesAction;
  // A sale step starts: sell this many of the kind.
  static inline engine::Channel<Common::ResourceType, int> StartSaleResourcesAction;
  // The active step is done.
  static inline engine::Channel<> FinishTutorialStepAction;
  // The last step is done.
  static inline engine::Channel<> FinishAllTutorialAction;
};

}  // namespace UserInterface
