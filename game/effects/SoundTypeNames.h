/*
 * Pairs each sound type with its name in asset files, in one constexpr table that all including
 * files share because it is inline.
 */
#pragma once

#include <array>

#include "game/core/EnumNames.h"
#include "game/effects/SoundType.h"

// The names asset files use for the sound types, in value order.
namespace Common::EnumNames {

using Common::EnumName;

// Row i holds the type of value i: row 6 is Upgrade, which is 6. The 17 rows cover values 0 to 16,
// so a type added as 17 needs its row at the end and a size of 18; more rows than the size do not
// compile.
inline constexpr std::array<EnumName<SoundManagerCode::SoundType>, 17> kSoundType{{
    {"None", SoundManagerCode::SoundType::None},
    {"ButtonClick", SoundManagerCode::SoundType::ButtonClick},
    {"Defeat", SoundManagerCode::SoundType::Defeat},
    {"StartPeriod", SoundManagerCode::SoundType::StartPeriod},
    {"StartInvasion", SoundManagerCode::SoundType::StartInvasion},
    {"MainMelody", SoundManagerCode::SoundType::MainMelody},
    {"Upgrade", SoundManagerCode::SoundType::Upgrade},
    {"OpenHex", SoundManagerCode::SoundType::OpenHex},
    {"Axe", SoundManagerCode::SoundType::Axe},
    {"Pick", SoundManagerCode::SoundType::Pick},
    {"Unload", SoundManagerCode::SoundType::Unload},
    {"Coin", SoundManagerCode::SoundType::Coin},
    {"TurretShot", SoundManagerCode::SoundType::TurretShot},
    {"EnemyAttack", SoundManagerCode::SoundType::EnemyAttack},
    {"PlayerAttack", SoundManagerCode::SoundType::PlayerAttack},
    {"InvasionMelody", SoundManagerCode::SoundType::InvasionMelody},
    {"FallMelody", SoundManagerCode::SoundType::FallMelody},
}};

}  // namespace Common::EnumNames
