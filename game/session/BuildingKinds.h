#pragma once

#include <string_view>
#include <vector>

#include "game/core/HexKinds.h"
#include "game/core/HexType.h"
#include "game/world/BuildingHooks.h"

namespace engine {
class SceneObject;
}
namespace Environment {
struct IslandLooks;
struct IslandTile;
}  // namespace Environment
namespace ResourcesCode {
class ResourceLayouts;
}
namespace Factory {
class ProductionLayout;
}

namespace Common {

class GameSession;
struct GameAssets;

// The kinds of building a game knows, one registration each, keyed by the tile type the save
// game stores: the kind's name in asset files and the fields its tiles take, the builder that
// puts its building on a tile's content while the scene is set up, and the hook the tile runs on
// that building when it is shown open. The table hands each layer its share: the model and the
// readers the names and fields (Hexes), the tiles the hooks (Hooks), the scene its builders.
//
// BuiltIn() is the game's own table. A game with more kinds copies it, registers them and hands
// the copy to GameScene::Options::kinds (docs/ARCHITECTURE.md, "Adding a building kind").
class BuildingKinds {
 public:
  // What a builder is given for one tile; it lives while the tile is built.
  struct Context {
    GameSession& session;
    GameAssets& assets;
    const Environment::IslandLooks& looks;
    const ResourcesCode::ResourceLayouts* layouts;  // may be null: fields show plain markers
    const Factory::ProductionLayout& production;
    float outerRadius;
    float heroRadius;  // the hero mover's: a stop's ring shows how far its trigger reaches him
  };
  // Builds the kind's building into `content` (the tile's content object, drawn already with
  // the kind's look from the island looks). The building's components go on `content`.
  using Build = void (*)(engine::SceneObject& content, const Environment::IslandTile& tile,
                         const Context& context);

  struct Kind {
    HexKind hex;                                        // value, name, fields
    Build build = nullptr;                              // null: nothing is built
    Environment::BuildingHooks::SetUp setUp = nullptr;  // null: nothing is set up
  };

  // The game's kinds: None, Castle, Tower, Resource, Fabric, Market and Portal, named by
  // EnumNames::kHexType.
  static const BuildingKinds& BuiltIn();

  // Adds `kind`; false, with one error line, when its value or name is taken, it has no name or
  // its value is negative.
  bool Register(const Kind& kind);

  const HexKinds& Hexes() const { return hexes_; }
  const Environment::BuildingHooks& Hooks() const { return hooks_; }
  // The builder of `type`; null for a kind that builds nothing or is not registered.
  Build BuilderFor(Environment::HexType type) const;

 private:
  HexKinds hexes_;
  Environment::BuildingHooks hooks_;
  std::vector<Kind> kinds_;
};

}  // namespace Common
