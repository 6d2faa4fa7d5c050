/*
 * Shows and hides screen panels by type, working from one static list that all controllers share.
 * Panels enter it through Register, and an enabled controller answers the two channels by walking
 * it. Refs whose panel is gone are swept out before a walk or a count.
 */
#include "game/ui/UIController.h"

#include <algorithm>

namespace UserInterface {

std::vector<engine::Ref<IInterfacePanel>>& UIController::InterfacePanels() {
  // Built on first use, so a panel can register even while other static objects are still being
  // set up.
  static std::vector<engine::Ref<IInterfacePanel>> panels;
  return panels;
}

void UIController::Register(IInterfacePanel& panel) {
  InterfacePanels().emplace_back(panel);
}

size_t UIController::PanelCount() {
  DropDestroyed();
  return InterfacePanels().size();
}

void UIController::DropDestroyed() {
  auto& panels = InterfacePanels();
  panels.erase(std::remove_if(panels.begin(), panels.end(),
                              [](const engine::Ref<IInterfacePanel>& p) { return !p; }),
               panels.end());
}

void UIController::ShowPanelAlone(UIPanelType type) {
  DropDestroyed();
  auto& panels = InterfacePanels();
  // By index over the list as it stands: a panel registered by a Show call joins the next switch.
  const size_t count = panels.size();
  for (size_t i = 0; i < count; ++i) {
    IInterfacePanel* panel = panels[i].Get();
    // The sweep above is not enough: a Show or Hide earlier in this loop may have destroyed this
    // panel.
    if (panel == nullptr) {
      continue;
    }
    if (panel->GetUIPanelType() == type) {
      panel->Show();
    } else {
      panel->Hide();
    }
  }
}

void UIController::ShowPanelAlong(UIPanelType type) {
  DropDestroyed();
  auto& panels = InterfacePanels();
  const size_t count = panels.size();
  for (size_t i = 0; i < count; ++i) {
    IInterfacePanel* panel = panels[i].Get();
    if (panel != nullptr && panel->GetUIPanelType() == type) {
      panel->Show();
      return;
    }
  }
}

void UIController::OnEnable() {
  ShowUIPanelAloneAction.Subscribe<&UIController::ShowPanelAlone>(this);
  ShowUIPanelAlongAction.Subscribe<&UIController::ShowPanelAlong>(this);
}

void UIController::OnDisable() {
  ShowUIPanelAloneAction.Unsubscribe<&UIController::ShowPanelAlone>(this);
  ShowUIPanelAlongAction.Unsubscribe<&UIController::ShowPanelAlong>(this);
}

}  // namespace UserInterface
