#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/IInterfacePanel.h"

namespace UserInterface {

// What every screen-level panel does: registers with the switchboard when created and shows or
// hides its container object.
class PanelController : public IInterfacePanel {
 public:
  explicit PanelController(UIPanelType type) : uiPanelType(type) {}

  // The child object whose active state is the panel's visibility.
  engine::Ref<engine::SceneObject> panelContainer;

  UIPanelType GetUIPanelType() const override { return uiPanelType; }
  void Show() override;
  void Hide() override;
  void Init() override;
  bool Visible() const;

 protected:
  void Awake() override { Init(); }

  UIPanelType uiPanelType;
};

}  // namespace UserInterface
