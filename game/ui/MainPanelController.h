#pragma once

#include "game/ui/PanelController.h"

namespace UserInterface {

// The main menu panel: nothing beyond showing and hiding its container.
class MainPanelController : public PanelController {
 public:
  MainPanelController() : PanelController(UIPanelType::Main) {}
};

}  // namespace UserInterface
