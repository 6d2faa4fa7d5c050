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
    : scene_(scene), out_(out) {
  Factory::FactoryController::HandOverAction.Subscribe<&ProductionReporter::HandOver>(this);
  Market::MarketController::SaleAction.Subscribe<&ProductionReporter::Sale>(this);
}

ProductionReporter::~ProductionReporter() {
  Factory::FactoryController::HandOverAction.Unsubscribe<&ProductionReporter::HandOver>(this);
  Market::MarketController::SaleAction.Unsubscribe<&ProductionReporter::Sale>(this);
}

void ProductionReporter::HandOver(Common::ResourceType kind, int units) {
  handedOver_ += units;
  ++handOverTicks_;
  Write("factory: " + std::to_string(units) + " " + Name(kind) + " to the hero");
}

void ProductionReporter::Sale(Common::ResourceType kind, int units, int coins) {
  sold_ += units;
  earned_ += coins;
  Write("market: sold " + std::to_string(units) + " " + Name(kind) + " for " +
        std::to_string(coins) + (coins == 1 ? " coin" : " coins"));
}

void ProductionReporter::Write(const std::string& text) {
  char stamp[32];
  std::snprintf(stamp, sizeof(stamp), "[%9.2f s] ", scene_.GetTime().GameTime());
  const std::string line = stamp + text;
  lines_ += line + "\n";
  if (out_ != nullptr) {
    std::fprintf(out_, "%s\n", line.c_str());
  }
}
