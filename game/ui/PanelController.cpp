/*
 * Makes a panel visible through its container, not its own object, and registers it with
 * UIController; without a container, showing and hiding do nothing and the panel counts as not
 * visible.
 */
#include "game/ui/PanelController.h"

#include "game/ui/UIController.h"

namespace UserInterface {

void PanelController::Show() {
  if (engine::SceneObject* container = panelContainer.Get()) {
    container->SetActive(true);
  }
}

void PanelController::Hide() {
  if (engine::SceneObject* container = panelContainer.Get()) {
    container->SetActive(false);
  }
}

void PanelController::Init() {
  UIController::Register(*this);
}

bool PanelController::Visible() const {
  const engine::SceneObject* container = panelContainer.Get();
  return container != nullptr && container->ActiveSelf();
}

}  // namespace UserInterface
