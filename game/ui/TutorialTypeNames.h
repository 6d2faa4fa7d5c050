#pragma once

#include <array>

#include "game/core/EnumNames.h"
#include "game/ui/TutorialType.h"

// The names asset files use for the tutorial step types, in value order.
namespace Common::EnumNames {

using Common::EnumName;

inline constexpr std::array<EnumName<UserInterface::TutorialType>, 5> kTutorialType{{
    {"None", UserInterface::TutorialType::None},
    {"OpenHex", UserInterface::TutorialType::OpenHex},
    {"CollectResource", UserInterface::TutorialType::CollectResource},
    {"SaleOfResources", UserInterface::TutorialType::SaleOfResources},
    {"Upgrade", UserInterface::TutorialType::Upgrade},
}};

}  // namespace Common::EnumNames
