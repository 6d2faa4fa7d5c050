/*
 * Keeps a list of panels for each scene and switches between them on request. Panels enter through
 * Register; the two show channels, heard only while this component is enabled, then reach the
 * panels of its own scene by type. Destroyed panels are dropped from the list whenever it is next
 * counted or switched.
 */
#include "game/ui/UIController.h"

#include <algorithm>

#include "engine/scene/PerScene.h"

namespace UserInterface {

UIController::Panels& UIController::InterfacePanels(engine::Scene& scene) {
  return engine::PerScene<Panels>::Of(scene);
}

void UIController::Register(IInterfacePanel& panel) {
  InterfacePanels(panel.GetScene()).emplace_back(panel);
}

size_t UIController::PanelCount(engine::Scene& scene) {
  return LivePanels(scene).size();
}

// The registry of `scene` without the panels that have been destroyed.
UIController::Panels& UIController::LivePanels(engine::Scene& scene) {
  Panels& panels = InterfacePanels(scene);
  panels.erase(std::remove_if(panels.begin(), panels.end(),
                              [](const engine::Ref<IInterfacePanel>& p) { return !p; }),
               panels.end());
  return panels;
}

void UIController::ShowPanelAlone(UIPanelType type) {
  Panels& panels = LivePanels(GetScene());
  // By index over the list as it stands: a panel registered by a Show call joins the next switch.
  const size_t count = panels.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexing stays valid if a Show call registers a panel and the list reallocates. The null
    // check is needed although dead panels were just removed, since an earlier Show or Hide in
    // this loop may destroy a later panel.
    IInterfacePanel* panel = panels[i].Get();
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
  Panels& panels = LivePanels(GetScene());
  const size_t count = panels.size();
  for (size_t i = 0; i < count; ++i) {
    IInterfacePanel* panel = panels[i].Get();
    if (panel != nullptr && panel->GetUIPanelType() == type) {
      panel->Show();
      // The first live panel of the type in registration order is shown; a second one of the same
      // type is left as it is.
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
