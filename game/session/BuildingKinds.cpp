/*
 * Binds each built-in tile type to the code that builds it and the hook its tile runs later. The
 * Build functions in the unnamed namespace fit the builders to one signature by unpacking the
 * Context; Named joins such a function with hook, name and flags, and MakeBuiltIn registers the
 * results. Register feeds three stores from one Kind, and the hex table goes first because it
 * decides whether the kind is accepted. BuilderFor then looks the builder up again by type.
 */
#include "game/session/BuildingKinds.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EnumNames.h"
#include "game/session/DefenceBuilder.h"
#include "game/session/FieldBuilder.h"
#include "game/session/GameSession.h"
#include "game/session/ProductionBuilder.h"
#include "game/session/SceneAssembly.h"
#include "game/world/IslandLooks.h"
#include "game/world/IslandTile.h"
#include "game/world/PortalController.h"

namespace Common {
namespace {

using Context = BuildingKinds::Context;
using engine::SceneObject;
using Environment::BuildingHooks;
using Environment::HexType;
using Environment::IslandTile;

void BuildCastle(SceneObject& content, const IslandTile&, const Context& context) {
  DefenceBuilder::BuildCastle(content, context.session, context.assets, context.heroRadius);
}

void BuildTower(SceneObject& content, const IslandTile&, const Context& context) {
  DefenceBuilder::BuildTower(content, context.session, context.assets, context.heroRadius);
}

void BuildFactory(SceneObject& content, const IslandTile& tile, const Context& context) {
  ProductionBuilder::BuildFactory(content, tile, context.session, context.assets,
                                  context.production, context.looks, context.layouts,
                                  context.heroRadius);
}

void BuildMarket(SceneObject& content, const IslandTile&, const Context& context) {
  ProductionBuilder::BuildMarket(content, context.session, context.assets, context.production,
                                 context.heroRadius);
}

// An enemy spawn point, a little above the tile.
void BuildPortal(SceneObject& content, const IslandTile&, const Context& context) {
  auto& portal = content.AddComponent<Environment::PortalController>();
  portal.dependencyContainerSO = &context.session.Dependencies();
  portal.SpownPosition =
      SceneAssembly::Child(content, "Spawn point", {0, context.looks.portalSpawnHeight, 0});
}

// The name comes from the shared enum table, so it is not spelled a second time here. The two
// flags default to false: Resource sets both, Fabric only holdsResource.
BuildingKinds::Kind Named(HexType type, BuildingKinds::Build build, BuildingHooks::SetUp setUp,
                          bool holdsResource = false, bool growsNodes = false) {
  return {{type, EnumNames::NameOf(EnumNames::kHexType, type), holdsResource, growsNodes},
          build,
          setUp};
}

BuildingKinds MakeBuiltIn() {
  BuildingKinds kinds;
  // None is registered as well, with neither builder nor hook, so that its value and name are
  // known to Hexes().
  for (const BuildingKinds::Kind& kind : {
           Named(HexType::None, nullptr, nullptr),
           Named(HexType::Castle, &BuildCastle, &BuildingHooks::InitCastle),
           Named(HexType::Tower, &BuildTower, &BuildingHooks::InitTower),
           Named(HexType::Resource, &FieldBuilder::Build, nullptr, true, true),
           Named(HexType::Fabric, &BuildFactory, &BuildingHooks::ShowFactory, true),
           Named(HexType::Market, &BuildMarket, nullptr),
           Named(HexType::Portal, &BuildPortal, &BuildingHooks::RegisterPortal),
       }) {
    kinds.Register(kind);
  }
  return kinds;
}

}  // namespace

const BuildingKinds& BuildingKinds::BuiltIn() {
  // Built on the first call and kept until the program ends, so the returned reference may be
  // held.
  static const BuildingKinds kinds = MakeBuiltIn();
  return kinds;
}

bool BuildingKinds::Register(const Kind& kind) {
  // Add is both the check and the first write. Leaving here on a refusal keeps hooks_ and kinds_
  // from gaining a kind that hexes_ does not have.
  if (!hexes_.Add(kind.hex)) {
    engine::Log::Error("Building kind " + std::to_string(static_cast<int>(kind.hex.type)) + " \"" +
                       std::string(kind.hex.name) +
                       "\" not registered: it has no name, its value is negative, or its value or "
                       "name is taken");
    return false;
  }
  if (kind.setUp != nullptr) {
    hooks_.Add(kind.hex.type, kind.setUp);
  }
  kinds_.push_back(kind);
  return true;
}

BuildingKinds::Build BuildingKinds::BuilderFor(HexType type) const {
  // Values are unique, since Register refuses a taken one, so the first match is the only one.
  const auto found = std::find_if(kinds_.begin(), kinds_.end(),
                                  [type](const Kind& kind) { return kind.hex.type == type; });
  return found == kinds_.end() ? nullptr : found->build;
}

}  // namespace Common
