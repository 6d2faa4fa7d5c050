/*
 * Checks at compile time that CoversInOrder accepts a complete name table and rejects four kinds
 * of broken one. There is nothing to run: a wrong answer stops the build.
 */
#include <array>

#include "game/core/EnumNames.h"

namespace {

using Common::EnumName;
using Common::EnumNames::CoversInOrder;
using Environment::HexType;

// A kind added to the enumeration without its name, in the small: the table stops one short.
enum class Grown : int { First = 0, Second = 1, Third = 2 };

// The accepted shape: one named entry per value, with the entry at index i holding value i.
constexpr std::array<EnumName<Grown>, 3> kComplete{
    {{"First", Grown::First}, {"Second", Grown::Second}, {"Third", Grown::Third}}};
constexpr std::array<EnumName<Grown>, 2> kLastForgotten{
    {{"First", Grown::First}, {"Second", Grown::Second}}};
// Complete, but index 1 holds value 2, so a lookup by index would give the wrong name.
constexpr std::array<EnumName<Grown>, 3> kOutOfOrder{
    {{"First", Grown::First}, {"Third", Grown::Third}, {"Second", Grown::Second}}};
constexpr std::array<EnumName<Grown>, 3> kUnnamedEntry{
    {{"First", Grown::First}, {"", Grown::Second}, {"Third", Grown::Third}}};
// The cast is valid because the enumeration has a fixed underlying type, though 3 has no
// enumerator.
constexpr std::array<EnumName<Grown>, 4> kPastTheEnumeration{{{"First", Grown::First},
                                                              {"Second", Grown::Second},
                                                              {"Third", Grown::Third},
                                                              {"Fourth", static_cast<Grown>(3)}}};

static_assert(CoversInOrder(kComplete));
static_assert(!CoversInOrder(kLastForgotten));
static_assert(!CoversInOrder(kOutOfOrder));
static_assert(!CoversInOrder(kUnnamedEntry));
static_assert(!CoversInOrder(kPastTheEnumeration));

}  // namespace
