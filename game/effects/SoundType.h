#pragma once

namespace SoundManagerCode {

// Sound identifiers. The music types (the day's MainMelody, the invasion's and the fall's
// themes) are gated by the music switch; every other type by the sound switch.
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
  InvasionMelody = 15,
  FallMelody = 16,
};

constexpr bool IsMusic(SoundType type) {
  return type == SoundType::MainMelody || type == SoundType::InvasionMelody ||
         type == SoundType::FallMelody;
}

// Which music is heard when more than one plays: the higher rank (the fall over the invasion over
// the day); -1 for a type that is not music.
constexpr int MusicRank(SoundType type) {
  switch (type) {
    case SoundType::MainMelody:
      return 0;
    case SoundType::InvasionMelody:
      return 1;
    case SoundType::FallMelody:
      return 2;
    default:
      return -1;
  }
}

}  // namespace SoundManagerCode
