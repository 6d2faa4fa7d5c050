#pragma once

#include <string>

#include "game/core/ResourceType.h"

namespace ResourcesCode {

// One record of the resource catalogue: how a kind is shown, flown and sold.
struct Resource {
  Common::ResourceType ResourceType = Common::ResourceType::None;
  std::string Icon;             // sprite shown in the HUD, drop zones, bars and splashes
  std::string ResourceMover;    // template copied to make flying pieces of this kind
  int ResourceCount = 1;        // units one collection from a node yields
  int ResourceCost = 1;         // coins one unit brings at the market (before multipliers)
  std::string ResourceTexture;  // picture put on a factory producing this kind
};

}  // namespace ResourcesCode
