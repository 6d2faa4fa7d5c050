#pragma once

#include <string>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"

namespace Environment {

// Holds the two switches every world-space bar and the HUD listen to: hide all of them, show all
// of them (for clean video capture). The key names are kept with it; nothing in the game raises
// the channels.
class VideoMaker : public engine::Component {
 public:
  static inline engine::Channel<> SwitchOffAllUIAction;
  static inline engine::Channel<> SwitchOnAllUIAction;

  std::string switchOffAllUIKey = "O";
  std::string switchOnAllUIKey = "P";
};

}  // namespace Environment
