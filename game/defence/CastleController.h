#pragma once

#include <memory>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"

namespace Common {
class Hex;
}

namespace Castle {

// The castle on its tile.
class CastleController : public engine::Component {
 public:
  // An enemy's blow on the castle, in hit points.
  static inline engine::Channel<int> DamageCastleAction;

  // Set up on the castle tile's record whenever the tile is shown open.
  void Init(std::shared_ptr<Common::Hex> hex) { hex_ = std::move(hex); }
  const std::shared_ptr<Common::Hex>& GetHex() const { return hex_; }

 private:
  std::shared_ptr<Common::Hex> hex_;
};

}  // namespace Castle
