#pragma once

#include <array>

#include "game/core/EnumNames.h"
#include "game/resources/ToolType.h"

// The names asset files use for the tools, in value order.
namespace Common::EnumNames {

using Common::EnumName;

// Only the tools a workman strikes with: a node needing None or Hammer would never be worked, and
// no workman carries them.
inline constexpr std::array<EnumName<ResourcesCode::ToolType>, 4> kStrikingTool{{
    {"Axe", ResourcesCode::ToolType::Axe},
    {"Pick", ResourcesCode::ToolType::Pick},
    {"Knife", ResourcesCode::ToolType::Knife},
    {"Spear", ResourcesCode::ToolType::Spear},
}};

}  // namespace Common::EnumNames
