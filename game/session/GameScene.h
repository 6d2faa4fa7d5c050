#pragma once

#include <optional>
#include <vector>

#include "engine/platform/PlatformServices.h"
#include "game/session/BuildingKinds.h"
#include "game/session/ScreensBuilder.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace Environment {
class HexController;
class IslandLayout;
struct IslandLooks;
struct IslandTile;
class WorldController;
}  // namespace Environment
namespace PlayerCode {
struct HeroDesign;
}
namespace OrvanType {
struct OrvanAdSettings;
}
namespace ResourcesCode {
class ResourceLayouts;
}
namespace Factory {
class ProductionLayout;
}
namespace UserInterface {
class PromoPanelController;
struct ScreensStorage;
class UIController;
}  // namespace UserInterface

namespace Common {

class GameManager;
class TextTable;
class GameSession;
struct GameAssets;

// Fills a scene with the game: the game manager and the player spawn point, the panel
// switchboard and the promo panel, the world with its enemy container, the pool of flying
// resource pieces, and one tile per entry of the island layout (fog, content with its building
// or resource nodes, payment zone with its trigger, ring, price label and drop point), each with
// a Visual so the island can be drawn. The first frame starts the game.
//
// `assets` and `island` must outlive the scene; the platform services too.
class GameScene {
 public:
  struct Options {
    // Seconds the loading bar takes where the screens' looks are not given; unset: the game's
    // default (PromoTuning).
    std::optional<float> promoFillingTime;
    // The shapes of the resource nodes and flying pieces (GameContent::layouts). Without them the
    // fields show plain markers and no piece has a template to fly with.
    const ResourcesCode::ResourceLayouts* resourceLayouts = nullptr;
    // The looks of the tiles (GameContent::looks) and the hero's design (GameContent::hero).
    // Without them the island is drawn in plain white shapes and the hero has the tuning of a
    // new controller.
    const Environment::IslandLooks* islandLooks = nullptr;
    const PlayerCode::HeroDesign* hero = nullptr;
    // The screens' looks and tuning (GameContent::screens); without them, the game's defaults
    // (and promoFillingTime, when set, for the loading bar).
    const UserInterface::ScreensStorage* screens = nullptr;
    // The ad layer's settings (GameContent::adSettings); null: no ads at all (--no-ads).
    const OrvanType::OrvanAdSettings* ads = nullptr;
    // The looks of factories, workmen and the market (GameContent::production). Without them
    // they are plain shapes and the workmen have no animation to strike with.
    const Factory::ProductionLayout* production = nullptr;
    // The kinds of building the island's tiles may hold; without them the game's own
    // (BuildingKinds::BuiltIn()). Must outlive the scene.
    const BuildingKinds* kinds = nullptr;
    // The texts in the player's language (GameContent::texts); without them, the built-in
    // Chinese ones. Must outlive the scene.
    const TextTable* texts = nullptr;
  };

  // What the set-up made; all of it lives as long as the scene.
  struct Parts {
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    Environment::WorldController* world = nullptr;
    UserInterface::UIController* ui = nullptr;
    UserInterface::PromoPanelController* promo = nullptr;
    std::vector<Environment::HexController*> hexes;  // in layout order
    ScreensBuilder::Parts screens;
  };

  static Parts Build(engine::Scene& scene, GameAssets& assets,
                     const Environment::IslandLayout& island,
                     const engine::PlatformServices& services, const Options& options);
  static Parts Build(engine::Scene& scene, GameAssets& assets,
                     const Environment::IslandLayout& island,
                     const engine::PlatformServices& services) {
    return Build(scene, assets, island, services, Options{});
  }

 private:
  static void BuildTile(engine::SceneObject& root, const Environment::IslandTile& tile,
                        const BuildingKinds& kinds, const BuildingKinds::Context& context);
};

}  // namespace Common
