#pragma once

namespace SoundManagerCode {

// Sound identifiers. MainMelody is the one music type (gated by the music switch); every other
// type is gated by the sound switch.
enum class SoundType : int {
  None = 0,
  ButtonClick = 1,
  Defeat = 2,
  StartPeriod = 3,
  StartInvasion = 4,
  MainMelody = 5,
  Upgrade = 6,
  OpenHex = 7,
  Axe = 8,
  Pick = 9,
  Unload = 10,
  Coin = 11,
  TurretShot = 12,
  EnemyAttack = 13,
  PlayerAttack = 14,
};

}  // namespace SoundManagerCode
