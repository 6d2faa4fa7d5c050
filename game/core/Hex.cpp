/*
 * Changes a record first and raises the channel afterwards, so listeners see the new value. At
 * kMaxLevel the level stays put, yet UpgradeHexAction is still raised.
 */
#include "game/core/Hex.h"

namespace Common {

bool Hex::SameContents(const Hex& other) const {
  return state_ == other.state_ && position_ == other.position_ && type_ == other.type_ &&
         level_ == other.level_ && zonePrice_ == other.zonePrice_ &&
         zoneStockpile_ == other.zoneStockpile_;
}

void Hex::OpenHex() {
  state_ = Environment::HexState::Open;
  NoteStateChange();
  OpenHexAction.Raise();
}

void Hex::UpgradeHex() {
  if (level_ < kMaxLevel) {
    ++level_;
  }
  UpgradeHexAction.Raise();
}

}  // namespace Common
