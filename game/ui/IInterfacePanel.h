#pragma once

#include "engine/scene/Component.h"
#include "game/ui/UIPanelType.h"

namespace UserInterface {

// What the panel switchboard (UIController) needs of a screen-level panel.
class IInterfacePanel : public engine::Component {
 public:
  virtual UIPanelType GetUIPanelType() const = 0;
  // Makes the panel visible and runs its show behaviour.
  virtual void Show() = 0;
  // Makes the panel invisible.
  virtual void Hide() = 0;
  // Registers the panel with the switchboard.
  virtual void Init() = 0;
};

}  // namespace UserInterface
