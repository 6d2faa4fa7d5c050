/*
 * Keeps each name beside its value in one table, so a single list serves both directions.
 * GameStorage.cpp hands kHexType to the asset reader to turn text into a value, and to NameOf to
 * turn a value back into text for its messages.
 */
#pragma once

#include <array>
#include <string_view>

#include "game/core/AssetReader.h"
#include "game/core/HexType.h"
#include "game/core/ResourceType.h"

// The names asset files use for the shared model's enumerations, in value order.
namespace Common::EnumNames {

using Common::EnumName;

inline constexpr std::array<EnumName<ResourceType>, 10> kResourceType{{
    {"None", ResourceType::None},
    {"Coin", ResourceType::Coin},
    {"Wood", ResourceType::Wood},
    {"Stone", ResourceType::Stone},
    {"Caol", ResourceType::Caol},
    {"Iron", ResourceType::Iron},
    {"CrystalRed", ResourceType::CrystalRed},
    {"CrystalGreen", ResourceType::CrystalGreen},
    {"CrystalBlue", ResourceType::CrystalBlue},
    {"CrystalViolet", ResourceType::CrystalViolet},
}};

// The size is written out: an eighth kind needs 8 here as well as its row. A kind left out of the
// table makes NameOf give "?".
inline constexpr std::array<EnumName<Environment::HexType>, 7> kHexType{{
    {"None", Environment::HexType::None},
    {"Castle", Environment::HexType::Castle},
    {"Tower", Environment::HexType::Tower},
    {"Resource", Environment::HexType::Resource},
    {"Fabric", Environment::HexType::Fabric},
    {"Market", Environment::HexType::Market},
    {"Portal", Environment::HexType::Portal},
}};

// The name of `value` in `names`, or "?" when it has none.
template <typename E, std::size_t N>
constexpr std::string_view NameOf(const std::array<EnumName<E>, N>& names, E value) {
  // A linear scan in table order, so the first row with the value wins.
  for (const EnumName<E>& entry : names) {
    if (entry.value == value) {
      return entry.name;
    }
  }
  return "?";
}

}  // namespace Common::EnumNames
