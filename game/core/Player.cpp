/*
 * Keeps a player's resource counts, tile list and consumed events. The methods that change a count
 * find the first entry of its kind by linear search, store the new count and only then raise
 * ChangeResCountAction, so listeners see the updated record. Tile queries walk the shared Hex
 * records in list order.
 */
#include "game/core/Player.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Common {
namespace {

constexpr int kStartingCoins = 200;

// Counts stop at the ends of int instead of overflowing.
int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Player::Player() {
  AddResource(ResourceType::Coin, kStartingCoins);
  AddResource(ResourceType::Wood, 0);
}

// Fills the entries directly instead of through AddResource, so the channel stays silent; both
// constructors must keep the same defaults.
Player::Player(QuietTag) {
  resources_.emplace_back(ResourceType::Coin, kStartingCoins);
  resources_.emplace_back(ResourceType::Wood, 0);
}

// The pointer aims into resources_, so appending an entry may invalidate it.
ResourceUnit* Player::FindResource(ResourceType type) {
  for (ResourceUnit& unit : resources_) {
    if (unit.GetResourceType() == type) {
      return &unit;
    }
  }
  return nullptr;
}

const ResourceUnit* Player::FindResource(ResourceType type) const {
  return const_cast<Player*>(this)->FindResource(type);
}

void Player::AddResource(ResourceType type, int count) {
  ResourceUnit* unit = FindResource(type);
  if (unit == nullptr) {
    resources_.emplace_back(type, count);
    ChangeResCountAction.Raise(type, count);
    return;
  }
  // The sum is formed in 64 bits, since two ints can exceed int before the clamp.
  const int total = ClampToInt(int64_t{unit->ResourceCount()} + count);
  unit->SetResourceCount(total);
  ChangeResCountAction.Raise(type, total);
}

int Player::GetResource(ResourceType type, int count) {
  ResourceUnit* unit = FindResource(type);
  if (unit == nullptr) {
    resources_.emplace_back(type, 0);
    unit = &resources_.back();
  }
  // Asked for 50 with 30 held, this empties the entry and returns 30; asked for 20, it leaves 10
  // and returns 20.
  const int held = unit->ResourceCount();
  if (held < count) {
    unit->SetResourceCount(0);
    ChangeResCountAction.Raise(type, 0);
    return held;
  }
  const int rest = ClampToInt(int64_t{held} - count);
  unit->SetResourceCount(rest);
  ChangeResCountAction.Raise(type, rest);
  return count;
}

int Player::HaveResources(ResourceType type) const {
  const ResourceUnit* unit = FindResource(type);
  if (unit == nullptr) {
    return 0;
  }
  // A negative count shows as 0 here, while GetCoinInfo returns it as it is.
  return std::max(unit->ResourceCount(), 0);
}

int Player::GetCoinInfo() const {
  const ResourceUnit* unit = FindResource(ResourceType::Coin);
  return unit == nullptr ? 0 : unit->ResourceCount();
}

void Player::CloseEvent(int id) {
  if (std::find(pastEvents_.begin(), pastEvents_.end(), id) == pastEvents_.end()) {
    pastEvents_.push_back(id);
  }
}

void Player::AddHexInfo(const std::shared_ptr<Hex>& hex) {
  if (hex == nullptr) {
    return;
  }
  if (std::find(hexs_.begin(), hexs_.end(), hex) == hexs_.end()) {
    hexs_.push_back(hex);
  }
}

// Dereferences entries unchecked, so the list must hold no null; AddHexInfo refuses one.
bool Player::HaveBuilding(Environment::HexType type) const {
  return std::any_of(hexs_.begin(), hexs_.end(), [type](const std::shared_ptr<Hex>& hex) {
    return hex->GetHexType() == type && hex->GetHexState() == Environment::HexState::Open;
  });
}

int Player::GetCastleLevel() const {
  for (const std::shared_ptr<Hex>& hex : hexs_) {
    if (hex->GetHexType() == Environment::HexType::Castle) {
      return hex->GetHexLevel();
    }
  }
  return 0;
}

}  // namespace Common
