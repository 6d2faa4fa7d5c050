#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Channel.h"
#include "game/core/HexState.h"
#include "game/core/HexType.h"

namespace Common {

// The stored state of one tile of the island. The records in Player::Hexs are shared with the
// tile controllers and buildings, so changing a record here is changing the save game.
class Hex {
 public:
  // Raised whenever any tile becomes open.
  static inline engine::Channel<> OpenHexAction;
  // Raised whenever the building on any tile goes up a level (UpgradeHex): the game saves then.
  static inline engine::Channel<> UpgradeHexAction;

  // Building levels beyond this are not reachable in play; the cap keeps upgrade prices finite.
  static constexpr int kMaxLevel = 9999;

  Hex() = default;

  Environment::HexState GetHexState() const { return state_; }
  void SetHexState(Environment::HexState state) {
    state_ = state;
    NoteStateChange();
  }
  // Moves on whenever any tile's state may have changed (a record's state set, or a tile given
  // another record): whoever keeps a list of tiles by state rebuilds it when this differs.
  static uint64_t StateChanges() { return stateChanges_; }
  static void NoteStateChange() { ++stateChanges_; }

  // The tile's place on the grid (offset coordinates, odd rows shifted); key of the hex map.
  glm::ivec2 GetHexPosition() const { return position_; }
  void SetHexPosition(glm::ivec2 position) { position_ = position; }

  Environment::HexType GetHexType() const { return type_; }
  void SetHexType(Environment::HexType type) { type_ = type; }

  // Level of the building on the tile (castle, tower, factory).
  int GetHexLevel() const { return level_; }
  void SetHexLevel(int level) { level_ = level; }

  // Coins still to pay to open the tile.
  int ZonePrice() const { return zonePrice_; }
  void SetZonePrice(int price) { zonePrice_ = price; }

  // Resources stocked in the factory on this tile.
  int ZoneStockpile() const { return zoneStockpile_; }
  void SetZoneStockpile(int stockpile) { zoneStockpile_ = stockpile; }

  // Equal contents (not identity: Player::AddHexInfo compares records by address).
  bool SameContents(const Hex& other) const;

  // Sets the state to Open and raises OpenHexAction.
  void OpenHex();
  // One building level more (castle, tower and factory upgrades), up to kMaxLevel; raises
  // UpgradeHexAction.
  void UpgradeHex();
  // A new record with the same six values.
  std::shared_ptr<Hex> Clone() const { return std::make_shared<Hex>(*this); }

 private:
  static inline uint64_t stateChanges_ = 0;

  Environment::HexState state_ = Environment::HexState::Unavailable;
  glm::ivec2 position_{0, 0};
  Environment::HexType type_ = Environment::HexType::None;
  int level_ = 0;
  int zonePrice_ = 0;
  int zoneStockpile_ = 0;
};

}  // namespace Common
