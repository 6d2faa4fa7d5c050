#pragma once

#include <memory>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"

namespace Common {
class Hex;
}

namespace Tower {

// A tower on its own tile.
class TurretController : public engine::Component {
 public:
  // The towers ask the HUD to show the reload gauge.
  static inline engine::Channel<> NeedReloadTurret;

  // Set up on the tower tile's record whenever the tile is shown open.
  void Init(std::shared_ptr<Common::Hex> hex) { hex_ = std::move(hex); }
  const std::shared_ptr<Common::Hex>& GetHex() const { return hex_; }

 private:
  std::shared_ptr<Common::Hex> hex_;
};

}  // namespace Tower
