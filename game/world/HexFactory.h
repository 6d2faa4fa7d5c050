#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Common {
class Hex;
}

namespace Environment {

// What a factory tile needs of the factory standing on it: the factory component implements it
// and is shown, on the tile's record, whenever the tile is shown open.
class HexFactory : public engine::Component {
 public:
  virtual void ShowFactory(std::shared_ptr<Common::Hex> hex) = 0;
};

}  // namespace Environment
