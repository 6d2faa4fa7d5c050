#pragma once

#include <string>
#include <string_view>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"

namespace Environment {

// Holds the two switches every world-space bar and the HUD listen to: hide all of them, show all
// of them (for clean video capture). The desktop client hands it every key pressed; its two keys
// (O and P) raise the switches.
class VideoMaker : public engine::Component {
 public:
  static inline engine::Channel<> SwitchOffAllUIAction;
  static inline engine::Channel<> SwitchOnAllUIAction;

  std::string switchOffAllUIKey = "O";
  std::string switchOnAllUIKey = "P";

  // A key went down (named as the platform names keys; letters in either case); true when it was
  // one of the two.
  bool KeyPressed(std::string_view key) const;
};

}  // namespace Environment
