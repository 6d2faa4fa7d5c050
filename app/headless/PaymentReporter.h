#pragma once

#include <cstdio>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "app/headless/ReportLog.h"
#include "game/core/HexState.h"

namespace engine {
class Scene;
}
namespace Environment {
class WorldController;
}

// Follows the buying of tiles in a headless game (with --verbose): one line per payment tick,
// per tile opened (in the order they open, so a cascade reads as it happens) and per tile that
// becomes payable:
//   [     3.40 s] Hex (2, 0) Wood factory: paid 4 coins, 23 left
//   [     4.20 s] Hex (2, 0) Wood factory opened
//   [     4.20 s] Hex (3, 0) Coal factory can be bought for 200 coins
// Lines go to `out`; without one, Lines() keeps them.
class PaymentReporter {
 public:
  // Its handlers watch ahead of the game's, whenever it is made (HandlerRank::WatchBefore).
  PaymentReporter(const engine::Scene& scene, std::FILE* out = stdout);
  ~PaymentReporter();
  PaymentReporter(const PaymentReporter&) = delete;
  PaymentReporter& operator=(const PaymentReporter&) = delete;

  // The world whose tiles it watches, once the scene is built (and its tiles listen).
  void Attach(const Environment::WorldController* world);

  const std::string& Lines() const { return log_.Lines(); }
  int Ticks() const { return ticks_; }

 private:
  void PaymentTick(glm::ivec2 tile, int taken, int left);
  void TileOpened();
  void TilesChecked();
  void LevelStart();
  // Reports every tile whose state moved on to `state` since the last look.
  void Look(Environment::HexState state);
  std::string TileName(glm::ivec2 tile) const;

  ReportLog log_;
  const Environment::WorldController* world_ = nullptr;
  std::vector<Environment::HexState> seen_;
  int ticks_ = 0;
  bool attached_ = false;
};
