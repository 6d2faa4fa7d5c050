#pragma once

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"

namespace UserInterface {

// The in-game HUD panel.
class GamePanelController : public engine::Component {
 public:
  // The HUD's reload button was pressed.
  static inline engine::Channel<> ReloadTurretAction;
};

}  // namespace UserInterface
