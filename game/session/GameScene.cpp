/*
 * Assembles a whole game scene from the catalogues, the island layout and the optional looks.
 * Build prepares the session first, then makes the manager, UI root, world, pools, tiles, hero,
 * ads and screens in an order where later steps use what earlier ones made. For each tile,
 * BuildTile creates fog, content and payment zone as children and wires them to the tile's
 * HexController. Components share state through plain pointers to the session and the catalogues,
 * while options left null fall back to defaults that outlast the call.
 */
#include "game/session/GameScene.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/ShapeLook.h"
#include "game/core/Texts.h"
#include "game/defence/CastleController.h"
#include "game/defence/TurretController.h"
#include "game/lifecycle/GameManager.h"
#include "game/player/HeroDesign.h"
#include "game/resources/ResourceNodeBuilder.h"
#include "game/resources/ResourcePoolController.h"
#include "game/session/AdsBuilder.h"
#include "game/session/BuildingKinds.h"
#include "game/session/EffectsBuilder.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/HeroBuilder.h"
#include "game/session/InvasionBuilder.h"
#include "game/session/ProductionBuilder.h"
#include "game/session/SceneAssembly.h"
#include "game/session/StopReach.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/ScreensStorage.h"
#include "game/ui/UIController.h"
#include "game/world/HexController.h"
#include "game/world/HexFactory.h"
#include "game/world/HexGrid.h"
#include "game/world/IslandLayout.h"
#include "game/world/IslandLooks.h"
#include "game/world/OpenHexDropZone.h"
#include "game/world/PortalController.h"
#include "game/world/SkyTint.h"
#include "game/world/WorldController.h"

namespace Common {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Visual;
using Environment::HexType;
using Environment::IslandTile;

using Common::ShapeLook;
using Environment::IslandLooks;

// Draws `look` on `object`, its position as the drawing's offset.
Visual& AddVisual(SceneObject& object, const ShapeLook& look, float radius, const Color& color) {
  Visual& visual = object.AddComponent<Visual>(look.shape, look.SizeOn(radius), color);
  visual.offset = look.position;
  return visual;
}

Visual& AddVisual(SceneObject& object, const ShapeLook& look, float radius) {
  return AddVisual(object, look, radius, look.color);
}

// A child drawn with `look`, standing at the look's position.
SceneObject& LookChild(SceneObject& parent, const std::string& name, const ShapeLook& look,
                       float radius) {
  // The position goes to the object itself and the drawing gets no offset, unlike in AddVisual.
  // Setting both would shift the shape twice.
  SceneObject& child = SceneAssembly::Child(parent, name, look.position);
  child.AddComponent<Visual>(look.shape, look.SizeOn(radius), look.color);
  return child;
}

// The price label facing the camera, with the coin icon.
void BuildPriceLabel(SceneObject& zone, Environment::OpenHexDropZone& drop,
                     const GameAssets& assets, const IslandLooks::PriceLabel& looks) {
  SceneObject& label = SceneAssembly::Child(zone, "PriceLabel", {0, looks.height, 0});
  auto& canvas = label.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::WorldSpace);
  canvas.SetFaceCamera(true);
  label.AddComponent<engine::UiRect>().SetSizeDelta(looks.size);
  SceneObject& icon = SceneAssembly::Child(label, "Coin");
  icon.AddComponent<engine::UiRect>().Place({0, 0.5f}, {looks.iconLeft, 0},
                                            {looks.iconSize, looks.iconSize});
  auto& image = icon.AddComponent<engine::UiImage>(engine::UiImage::Shape::Icon, Color::White());
  image.SetIcon(std::string(assets.resources.GetResourceSprite(ResourceType::Coin)));
  SceneObject& price = SceneAssembly::Child(label, "Price");
  auto& priceRect = price.AddComponent<engine::UiRect>();
  // The text covers the whole label and is then moved by `textIndent`, which keeps it clear of the
  // coin icon.
  priceRect.Stretch();
  priceRect.SetAnchoredX(looks.textIndent);
  // The label starts empty, as no price is known here; the drop zone receives the text component
  // below so that it can be filled later.
  auto& text = price.AddComponent<engine::UiText>("", looks.textSize, Color::White());
  text.SetOutline(true);
  drop.priceText = text;
}

// The payment zone: a trigger the hero rides into, the contact ring, the price label facing the
// camera with the coin icon, and the point the paid coins fly to.
void BuildPaymentZone(SceneObject& zone, Environment::OpenHexDropZone& drop, GameSession& session,
                      const GameAssets& assets, const IslandLooks& looks, float radius,
                      float heroRadius) {
  const IslandLooks::PaymentZone& zoneLooks = looks.paymentZone;
  drop.dependencyContainerSO = &session.Dependencies();
  drop.playerStorageSO = &session.Players();
  drop.resourcesStorageSO = &assets.resources;
  // The cast assigns only the tuning base of the component, so the pointers set just above keep
  // their values.
  static_cast<Environment::OpenHexDropZoneTuning&>(drop) = zoneLooks;
  // `triggerRadius` is a share of the tile's radius: on a tile of radius 2, a value of 0.5 gives a
  // trigger of radius 1. The ring below is derived from the same number, so the drawn contact area
  // follows any change to it.
  const float trigger = radius * zoneLooks.triggerRadius;
  engine::Collider::AddSphere(zone, trigger, true);

  // The ring is as wide as the trigger reaches the hero.
  SceneObject& ring = LookChild(zone, "ContactRing", zoneLooks.ring, radius);
  Visual& ringLook = *ring.GetComponent<Visual>();
  // Only width and depth are replaced; the height still comes from the look.
  ringLook.size.x = ringLook.size.z = StopReach::RingAcross(trigger, heroRadius);
  ring.SetLocalScale(Environment::OpenHexDropZone::kRingScale);
  drop.contactImage = ring;
  drop.dropPosition = LookChild(zone, "DropPoint", zoneLooks.dropPoint, radius);
  BuildPriceLabel(zone, drop, assets, zoneLooks.priceLabel);
}

// The building of the tile's kind: drawn from the kind's look, then made by its builder.
void BuildBuilding(SceneObject& content, const IslandTile& tile, const BuildingKinds& kinds,
                   const BuildingKinds::Context& context) {
  // The two steps are independent: a kind may have a look without a builder, a builder without a
  // look, or neither, in which case the content stays empty here.
  const HexType type = tile.start.GetHexType();
  const IslandLooks& looks = context.looks;
  if (const IslandLooks::Building* building = looks.BuildingFor(type)) {
    AddVisual(content, building->look, context.outerRadius,
              building->productColor ? looks.FieldColor(tile.resource) : building->look.color);
    if (!building->parts.empty()) {
      ShapeLook::BuildParts(SceneAssembly::Child(content, "Look"), building->parts,
                            context.outerRadius);
    }
  }
  if (const BuildingKinds::Build build = kinds.BuilderFor(type)) {
    build(content, tile, context);
  }
}

// The screens' looks: the loaded ones, or the session's defaults with the loading bar's time of
// `options`.
const UserInterface::ScreensStorage& ScreensLooks(const GameScene::Options& options,
                                                  GameSession& session) {
  // `promoFillingTime` counts only when no screens were loaded; otherwise the loaded filling time
  // stands.
  if (options.screens != nullptr) {
    return *options.screens;
  }
  // These defaults belong to the session, not to this call, so they can be changed here and the
  // returned reference stays valid as long as the session does.
  UserInterface::ScreensStorage& defaults = session.DefaultScreens();
  if (options.promoFillingTime) {
    defaults.fillingTime = *options.promoFillingTime;
  }
  return defaults;
}

// A tile at (2, -1) named "Castle" becomes "Hex (2, -1) Castle"; without a name it is just "Hex
// (2, -1)".
std::string TileName(const IslandTile& tile) {
  const glm::ivec2 at = tile.start.GetHexPosition();
  std::string name = "Hex (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
  return tile.name.empty() ? name : name + " " + tile.name;
}

}  // namespace

// Adds the controller first, then creates each child and hands it over. The controller keeps
// addresses from the session, the tutorial catalogue and `kinds`, so all of these must live as
// long as the tile.
void GameScene::BuildTile(SceneObject& root, const IslandTile& tile, const BuildingKinds& kinds,
                          const BuildingKinds::Context& context) {
  GameSession& session = context.session;
  const IslandLooks& looks = context.looks;
  const float radius = context.outerRadius;
  auto& hex = root.AddComponent<Environment::HexController>();
  hex.dependencyContainerSO = &session.Dependencies();
  hex.playerStorageSO = &session.Players();
  hex.tutorialStorageSO = &context.assets.tutorial;
  hex.buildingHooks = &kinds.Hooks();
  hex.outerRadius = radius;
  hex.HexActivator = tile.activator;
  hex.OpeningHexs = tile.opening;
  // The tile works on a clone, so whatever happens to its hex during play leaves the layout's
  // start state untouched.
  hex.SetConcreteHex(tile.start.Clone());
  // Copies just the HexTuning part of the looks into the controller; the members set above are not
  // affected.
  static_cast<Environment::HexTuning&>(hex) = looks;
  // The tile's full width, scaled by `tileGap`: with radius 1 and a gap factor of 0.95 the prism
  // is 1.9 across instead of 2, leaving a seam to its neighbours. The offset below lowers it by
  // half its height, so a centred prism 0.4 high spans -0.4 to 0 and its top lies at the tile's
  // own level.
  const float across = radius * 2.0f * looks.tileGap;
  root.AddComponent<Visual>(Visual::Shape::HexPrism, glm::vec3(across, looks.tileHeight, across),
                            looks.GroundColor(tile.start.GetHexType()))
      .offset = {0, -looks.tileHeight * 0.5f, 0};

  SceneObject& fog = SceneAssembly::Child(root, "Fog");
  AddVisual(fog, looks.fog, radius);
  hex.fogTransform = fog;

  SceneObject& content = SceneAssembly::Child(root, "Content");
  BuildBuilding(content, tile, kinds, context);
  InvasionBuilder::BuildEvents(content, tile, session, context.assets);
  hex.filling = content;
  // These four lookups search the content object itself, so a builder must put its controller
  // there and not on a child. They also have to follow BuildBuilding, since before it there is
  // nothing to find.
  hex.factoryController = content.GetComponent<Environment::HexFactory>();
  hex.castleController = content.GetComponent<Castle::CastleController>();
  hex.turretController = content.GetComponent<Tower::TurretController>();
  hex.portalController = content.GetComponent<Environment::PortalController>();

  SceneObject& zone = SceneAssembly::Child(root, "PaymentZone");
  auto& drop = zone.AddComponent<Environment::OpenHexDropZone>();
  BuildPaymentZone(zone, drop, session, context.assets, looks, radius, context.heroRadius);
  hex.coinDropContainer = zone;
  hex.coinDrop = drop;
  // Hangs under the payment zone, so it moves and hides together with it, while the contact
  // container below is a child of the tile's root.
  hex.OpenImage = LookChild(zone, "OpenImage", looks.paymentZone.openImage, radius);
  hex.contactContainer = SceneAssembly::Child(root, "Contact");
}

// Steps that look independent are often linked by order: the session is prepared before objects
// receive its storage, the tiles need the chosen kinds and hero, and the screens need the UI root
// and the promo panel.
GameScene::Parts GameScene::Build(engine::Scene& scene, GameAssets& assets,
                                  const Environment::IslandLayout& island,
                                  const engine::PlatformServices& services,
                                  const Options& options) {
  // Static, so references to these defaults stay valid after Build has returned.
  static const Environment::IslandLooks kPlainLooks;
  static const PlayerCode::HeroDesign kNewHero;
  const IslandLooks& looks = options.islandLooks != nullptr ? *options.islandLooks : kPlainLooks;
  Parts parts;
  if (options.texts != nullptr) {
    // Comes before the first object is built, so whatever asks the scene for its texts while being
    // made already gets this table.
    Texts::Use(scene, *options.texts);
  }
  GameSession& session = scene.Service<GameSession>();
  parts.session = &session;
  // The store and the game catalogue are attached before any component is given the player
  // storage.
  session.Players().SetKeyValueStore(services.keyValueStore);
  session.Players().SetGameStorage(&assets.game);
  session.UseAnalytics(services.analytics);

  EffectsBuilder::Build(scene, assets, services);

  scene.Build("GameManager", [&](SceneObject& root) {
    parts.manager = &root.AddComponent<GameManager>();
    parts.manager->playerStorageSO = &session.Players();
    parts.manager->dependencyContainerSO = &session.Dependencies();
    parts.manager->screenPower = services.screenPower;
    const IslandTile* castle = island.Castle();
    // An island without a castle spawns the hero relative to hex (0, 0).
    const glm::ivec2 castleAt = castle != nullptr ? castle->start.GetHexPosition() : glm::ivec2(0);
    // The spawn point is given in tile radii from the castle's centre: with an outer radius of 2,
    // (0.5, -1) becomes 1 along x and -2 along z. Its second number goes to z because the ground
    // is the x-z plane.
    const glm::vec2 spawn = island.outerRadius * looks.spawnPoint;
    parts.manager->playerSpown =
        SceneAssembly::Child(root, "PlayerSpawn",
                             Environment::HexGrid::WorldPosition(castleAt, island.outerRadius) +
                                 glm::vec3(spawn.x, 0, spawn.y));
  });

  // The root is kept because the screens are added to it at the very end.
  SceneObject& uiRoot = scene.Build("UI", [&](SceneObject& root) {
    parts.ui = &root.AddComponent<UserInterface::UIController>();
    SceneObject& promo = SceneAssembly::Child(root, "PromoPanel");
    parts.promo = &promo.AddComponent<UserInterface::PromoPanelController>();
    parts.promo->playerStorageSO = &session.Players();
    parts.promo->appInfo = services.appInfo;
    parts.promo->panelContainer = SceneAssembly::Child(promo, "Container");
  });

  scene.Build("World", [&](SceneObject& root) {
    parts.world = &root.AddComponent<Environment::WorldController>();
    parts.world->playerStorageSO = &session.Players();
    parts.world->dependencyContainerSO = &session.Dependencies();
    parts.world->gameStorageSO = &assets.game;
    parts.world->enemyStorageSO = &assets.enemies;
    parts.world->tutorialStorageSO = &assets.tutorial;
    parts.world->enemiesContainer = SceneAssembly::Child(root, "Enemies");
    parts.world->enemyPoolStart = assets.invasion.enemyPool;
    auto& sky = root.AddComponent<Environment::SkyTint>();
    // Needs `parts.world`, which the lines above have just set.
    sky.world = *parts.world;
    sky.day = looks.dayTint;
    sky.invasion = looks.invasionTint;
    sky.blendTime = looks.tintBlendTime;
  });

  // Flying resource and coin pieces: one template per piece layout, the pool made from them.
  if (options.resourceLayouts != nullptr) {
    ResourcesCode::ResourceNodeBuilder::AddPieceTemplates(scene, *options.resourceLayouts);
  }
  scene.Build("ResourcePool", [&](SceneObject& root) {
    root.AddComponent<ResourcesCode::ResourcePoolController>().resourcesStorageSO =
        &assets.resources;
  });

  // Enemy templates, the reward coins and their pool.
  InvasionBuilder::Build(scene, session, assets);

  SceneObject& islandRoot = scene.CreateObject("Island");
  const Factory::ProductionLayout& production =
      options.production != nullptr ? *options.production : ProductionBuilder::DefaultLayout();
  const BuildingKinds& kinds = options.kinds != nullptr ? *options.kinds : BuildingKinds::BuiltIn();
  // The player storage gets the hex kinds from the same set that builds the tiles below, so the
  // two agree on which kinds exist, also when the caller brings its own.
  session.Players().SetHexKinds(&kinds.Hexes());
  const PlayerCode::HeroDesign& hero = options.hero != nullptr ? *options.hero : kNewHero;
  // Filled by position. The last two entries are both plain radii, of the tile and of the hero, so
  // swapping them would still compile but give wrong tile sizes and contact rings.
  const BuildingKinds::Context context{
      session,         assets, looks, options.resourceLayouts, production, island.outerRadius,
      hero.moverRadius};
  for (const IslandTile& tile : island.tiles) {
    // The lambda captures the loop's `tile` by reference, which works because Build has finished
    // with it before the next round; the lookup below relies on that too, as BuildTile is what
    // adds the HexController.
    SceneObject& object = scene.Build(
        TileName(tile), [&](SceneObject& root) { BuildTile(root, tile, kinds, context); },
        &islandRoot);
    parts.hexes.push_back(object.GetComponent<Environment::HexController>());
  }

  // The hero, the joystick, the camera rig and the walkable island.
  PlayerCode::HeroBuilder::Build(scene, session, assets.tutorial,
                                 PlayerCode::HeroBuilder::DefaultSettings(assets.folder, hero));

  // The ad layer before the screens: the HUD asks for its icon ad and banner when it is made.
  if (options.ads != nullptr) {
    AdsBuilder::Build(scene, assets, *options.ads, services, "Game");
  }
  // Dereferences the promo panel made in the UI step, so this cannot move ahead of it.
  parts.screens = ScreensBuilder::Build(scene, uiRoot, *parts.promo, session, assets,
                                        ScreensLooks(options, session), services);
  return parts;
}

}  // namespace Common
