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
// Each scene has its own registry, which only grows while the scene lives: panels are listed in
// registration order, a panel registered twice is listed twice. A panel that has been destroyed
// is skipped (and dropped from the list) instead of being called. A switchboard switches the
// panels of its own scene.
class UIController : public engine::Component {
 public:
  // Show the panels of this type and hide every other panel.
  static inline engine::Channel<UIPanelType> ShowUIPanelAloneAction;
  // Show the first panel of this type and leave the others as they are.
  static inline engine::Channel<UIPanelType> ShowUIPanelAlongAction;

  // Lists `panel` in the registry of its scene.
  static void Register(IInterfacePanel& panel);
  // How many live panels `scene` has registered.
  static size_t PanelCount(engine::Scene& scene);

  void ShowPanelAlone(UIPanelType type);
  void ShowPanelAlong(UIPanelType type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Panels = std::vector<engine::Ref<IInterfacePanel>>;
  static Panels& InterfacePanels(engine::Scene& scene);
  static Panels& LivePanels(engine::Scene& scene);
};

}  // namespace UserInterface
