#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/core/AssetReader.h"
#include "game/core/HexState.h"
#include "game/core/HexType.h"
#include "game/core/ResourceType.h"

// The names asset files use for the shared model's enumerations, in value order. Each table is
// checked when it is compiled: its entries run 0, 1, 2, ... and its last entry is the highest
// value the enumeration names, so a value added to an enumeration without its name here stops
// the build. The save reader takes its ranges from these tables.
namespace Common::EnumNames {

using Common::EnumName;

namespace detail {

// Whether `V` is one of its enumeration's named values: the compiler spells a named value by its
// name (GCC "{anonymous}::Type::Name", clang "(anonymous namespace)::Type::Name" for a local type)
// and any other as a cast of its number, "(Type)7" or "(Type)-1".
template <auto V>
constexpr bool IsEnumerator() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::size_t at = signature.rfind("V = ");
  static_assert(at != std::string_view::npos, "this compiler spells template arguments unknown");
  constexpr std::string_view spelled = signature.substr(at + 4);
  constexpr std::size_t cast = spelled.rfind(')');
  if (cast == std::string_view::npos) {
    return true;
  }
  for (const char c : spelled.substr(cast + 1)) {
    if (c != ']' && c != '-' && (c < '0' || c > '9')) {
      return true;
    }
  }
  return false;
}

// How far past a table's last entry the enumeration is searched for unnamed values.
inline constexpr int kSearchedPastTable = 64;

template <typename E, int... I>
constexpr int HighestEnumerator(std::integer_sequence<int, I...>) {
  int highest = -1;
  ((highest = IsEnumerator<static_cast<E>(I)>() ? I : highest), ...);
  return highest;
}

}  // namespace detail

// Whether `names` holds every value of its enumeration, in order from 0, and nothing else.
template <typename E, std::size_t N>
constexpr bool CoversInOrder(const std::array<EnumName<E>, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(names[i].value) != i || names[i].name.empty()) {
      return false;
    }
  }
  constexpr int kSearched = static_cast<int>(N) + detail::kSearchedPastTable;
  return detail::HighestEnumerator<E>(std::make_integer_sequence<int, kSearched>()) ==
         static_cast<int>(N) - 1;
}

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

inline constexpr std::array<EnumName<Environment::HexState>, 4> kHexState{{
    {"Unavailable", Environment::HexState::Unavailable},
    {"Hidden", Environment::HexState::Hidden},
    {"Available", Environment::HexState::Available},
    {"Open", Environment::HexState::Open},
}};

static_assert(CoversInOrder(kResourceType), "kResourceType must name every ResourceType in order");
static_assert(CoversInOrder(kHexType), "kHexType must name every HexType in order");
static_assert(CoversInOrder(kHexState), "kHexState must name every HexState in order");

// The highest value of each enumeration: what a stored value may be at most.
inline constexpr ResourceType kLastResourceType = kResourceType.back().value;
inline constexpr Environment::HexType kLastHexType = kHexType.back().value;
inline constexpr Environment::HexState kLastHexState = kHexState.back().value;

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
