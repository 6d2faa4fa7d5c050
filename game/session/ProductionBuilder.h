#pragma once

#include <string>

namespace engine {
class Scene;
class SceneObject;
struct Color;
}  // namespace engine
namespace Environment {
struct IslandLooks;
struct IslandTile;
}  // namespace Environment
namespace ResourcesCode {
class ResourceLayouts;
}
namespace Factory {
class FactoryController;
class ProductionLayout;
}  // namespace Factory
namespace Market {
class MarketController;
}

namespace Common {

class GameSession;
struct GameAssets;

// Puts the production buildings on their tiles, from the production layout (the builders of the
// Fabric and Market kinds, BuildingKinds): a factory (body, moving part, warehouse grid, take-off
// spot, the workmen's door and unloading point, its status bar with the upgrade panel) on every
// Fabric tile, with the workman and warehouse-cell templates it copies; the market (stall,
// trading spot, intake point, the bar of the day's resource) on a Market tile.
class ProductionBuilder {
 public:
  // The looks without a layout file: plain, but complete.
  static const Factory::ProductionLayout& DefaultLayout();

  // Builds the factory of a Fabric tile into its content object, with the templates it copies.
  // The island's looks give each product its colour (that of its fields); the node layouts (may
  // be null) the shape of its warehouse blocks. `heroRadius` is the hero mover's: a ground
  // spot's ring shows how far its trigger reaches him.
  static void BuildFactory(engine::SceneObject& content, const Environment::IslandTile& tile,
                           GameSession& session, GameAssets& assets,
                           const Factory::ProductionLayout& layout,
                           const Environment::IslandLooks& looks,
                           const ResourcesCode::ResourceLayouts* nodes, float heroRadius);
  // Builds the market of a Market tile into its content object.
  static Market::MarketController& BuildMarket(engine::SceneObject& content, GameSession& session,
                                               GameAssets& assets,
                                               const Factory::ProductionLayout& layout,
                                               float heroRadius);

  static constexpr const char* kWorkmanTemplate = "Workman";
  // The name of a factory bar's upgrade button, which scripts, tests and the gamepad find it by.
  static constexpr const char* kFactoryButton = "FactoryUpgradeButton";
  static std::string CellTemplate(const Environment::IslandTile& tile);

 private:
  static Factory::FactoryController& BuildFactory(engine::SceneObject& content,
                                                  const Environment::IslandTile& tile,
                                                  GameSession& session, GameAssets& assets,
                                                  const Factory::ProductionLayout& layout,
                                                  const engine::Color& product, float heroRadius);
  static void AddTemplates(engine::Scene& scene, const Environment::IslandTile& tile,
                           GameSession& session, const GameAssets& assets,
                           const Factory::ProductionLayout& layout,
                           const ResourcesCode::ResourceLayouts* nodes);
};

}  // namespace Common
