#pragma once

#include <vector>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/IInterfacePanel.h"
#include "game/ui/UIPanelType.h"

namespace UserInterface {

// The panel switchboard: keeps every registered panel and shows panels by type. Other code never
// touches a panel; it raises one of the two channels.
//
// The registry is process-wide and only grows: panels are listed in registration order, a panel
// registered twice is listed twice. A panel that has been destroyed is skipped (and dropped from
// the list) instead of being called.
class UIController : public engine::Component {
 public:
  // Show the panels of this type and hide every other panel.
  static inline engine::Channel<UIPanelType> ShowUIPanelAloneAction;
  // Show the first panel of this type and leave the others as they are.
  static inline engine::Channel<UIPanelType> ShowUIPanelAlongAction;

  static void Register(IInterfacePanel& panel);
  // Live registered panels, in registration order.
  static size_t PanelCount();

  void ShowPanelAlone(UIPanelType type);
  void ShowPanelAlong(UIPanelType type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<engine::Ref<IInterfacePanel>>& InterfacePanels();
  static void DropDestroyed();
};

}  // namespace UserInterface
