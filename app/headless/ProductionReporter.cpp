/*
 * Adds up hand-overs and sales as the game raises them and writes a stamped line for each. The
 * constructor joins the two channels and the destructor leaves them; in between, the handlers are
 * driven by the game alone.
 */
#include "app/headless/ProductionReporter.h"

#include "engine/scene/Scene.h"
#include "game/core/EnumNames.h"
#include "game/production/FactoryController.h"
#include "game/production/MarketController.h"

namespace {

std::string Name(Common::ResourceType kind) {
  return std::string(Common::EnumNames::NameOf(Common::EnumNames::kResourceType, kind));
}

}  // namespace

ProductionReporter::ProductionReporter(const engine::Scene& scene, std::FILE* out)
    : log_(scene, out) {
  Factory::FactoryController::HandOverAction.Subscribe<&ProductionReporter::HandOver>(this);
  Market::MarketController::SaleAction.Subscribe<&ProductionReporter::Sale>(this);
}

// The channels belong to the classes, not to an object this reporter holds, so a subscription left
// behind would call into a destroyed reporter.
ProductionReporter::~ProductionReporter() {
  Factory::FactoryController::HandOverAction.Unsubscribe<&ProductionReporter::HandOver>(this);
  Market::MarketController::SaleAction.Unsubscribe<&ProductionReporter::Sale>(this);
}

// Units and calls are counted apart: hand-overs of 4 and 2 make 6 units in 2 ticks.
void ProductionReporter::HandOver(Common::ResourceType kind, int units) {
  handedOver_ += units;
  ++handOverTicks_;
  log_.Stamped("factory: " + std::to_string(units) + " " + Name(kind) + " to the hero");
}

void ProductionReporter::Sale(Common::ResourceType kind, int units, int coins) {
  sold_ += units;
  earned_ += coins;
  log_.Stamped("market: sold " + std::to_string(units) + " " + Name(kind) + " for " +
               std::to_string(coins) + (coins == 1 ? " coin" : " coins"));
}
