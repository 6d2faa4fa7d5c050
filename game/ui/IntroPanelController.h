#pragma once

#include "game/ui/PanelController.h"

namespace UserInterface {

// The intro panel: nothing beyond showing and hiding its container.
class IntroPanelController : public PanelController {
 public:
  IntroPanelController() : PanelController(UIPanelType::Intro) {}
};

}  // namespace UserInterface
