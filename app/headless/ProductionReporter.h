#pragma once

#include <cstdio>
#include <string>

#include "app/headless/ReportLog.h"
#include "game/core/ResourceType.h"

namespace engine {
class Scene;
}

// Follows the economy of a headless game (with --verbose): one line per hand-over tick at a
// factory, per sale at the market and per day's resource picked:
//   [    41.30 s] factory: 4 Wood to the hero
//   [    52.10 s] market: sold 2 Wood for 6 coins
// Lines go to `out`; the totals are kept for tests.
class ProductionReporter {
 public:
  ProductionReporter(const engine::Scene& scene, std::FILE* out = stdout);
  ~ProductionReporter();
  ProductionReporter(const ProductionReporter&) = delete;
  ProductionReporter& operator=(const ProductionReporter&) = delete;

  int HandedOver() const { return handedOver_; }
  int HandOverTicks() const { return handOverTicks_; }
  int Sold() const { return sold_; }
  int Earned() const { return earned_; }
  const std::string& Lines() const { return log_.Lines(); }

 private:
  void HandOver(Common::ResourceType kind, int units);
  void Sale(Common::ResourceType kind, int units, int coins);

  ReportLog log_;
  int handedOver_ = 0;
  int handOverTicks_ = 0;
  int sold_ = 0;
  int earned_ = 0;
};
