#include "game/session/GameScene.h"

#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/defence/CastleController.h"
#include "game/defence/TurretController.h"
#include "game/lifecycle/GameManager.h"
#include "game/resources/ResourceLayouts.h"
#include "game/resources/ResourceNodeBuilder.h"
#include "game/resources/ResourcePoolController.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/HeroBuilder.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/UIController.h"
#include "game/world/HexController.h"
#include "game/world/HexGrid.h"
#include "game/world/IslandLayout.h"
#include "game/world/OpenHexDropZone.h"
#include "game/world/PortalController.h"
#include "game/world/WorldController.h"

namespace Common {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Visual;
using Environment::HexType;
using Environment::IslandTile;

constexpr float kTileHeight = 0.4f;

Color TileColor(HexType type) {
  switch (type) {
    case HexType::Castle:
    case HexType::Tower:
      return {0.62f, 0.60f, 0.55f, 1};  // paved
    case HexType::Resource:
      return {0.30f, 0.52f, 0.24f, 1};  // dark grass
    case HexType::Portal:
      return {0.28f, 0.22f, 0.32f, 1};  // scorched
    default:
      return {0.45f, 0.68f, 0.32f, 1};  // meadow
  }
}

Color ResourceColor(ResourceType type) {
  switch (type) {
    case ResourceType::Wood:
      return {0.18f, 0.45f, 0.16f, 1};
    case ResourceType::Stone:
      return {0.55f, 0.55f, 0.58f, 1};
    case ResourceType::Caol:
      return {0.15f, 0.15f, 0.17f, 1};
    case ResourceType::Iron:
      return {0.60f, 0.42f, 0.32f, 1};
    case ResourceType::CrystalRed:
      return {0.90f, 0.20f, 0.25f, 1};
    case ResourceType::CrystalGreen:
      return {0.25f, 0.85f, 0.40f, 1};
    case ResourceType::CrystalBlue:
      return {0.25f, 0.45f, 0.95f, 1};
    case ResourceType::CrystalViolet:
      return {0.65f, 0.30f, 0.90f, 1};
    default:
      return Color::White();
  }
}

Visual::Shape NodeShape(ResourceType type) {
  switch (type) {
    case ResourceType::Wood:
      return Visual::Shape::Cone;  // trees
    case ResourceType::Stone:
    case ResourceType::Caol:
    case ResourceType::Iron:
      return Visual::Shape::Sphere;  // rocks and ore
    default:
      return Visual::Shape::Cone;  // crystals point up
  }
}

SceneObject& Child(SceneObject& parent, const std::string& name, const glm::vec3& at = {0, 0, 0}) {
  SceneObject& child = parent.GetScene().CreateObject(name, &parent);
  child.SetLocalPosition(at);
  return child;
}

void AddVisual(SceneObject& object, Visual::Shape shape, const glm::vec3& size, const Color& color,
               const glm::vec3& offset = {0, 0, 0}) {
  Visual& visual = object.AddComponent<Visual>(shape, size, color);
  visual.offset = offset;
}

// Nodes of a resource field, set in a ring on the tile (the resource nodes grow on them).
void BuildField(SceneObject& content, const IslandTile& tile, float radius) {
  const Color color = ResourceColor(tile.resource);
  for (int i = 0; i < tile.nodes; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(tile.nodes);
    const float reach = radius * (i % 2 == 0 ? 0.45f : 0.25f);
    SceneObject& node = Child(content, "Node " + std::to_string(i + 1),
                              {reach * std::cos(angle), 0, reach * std::sin(angle)});
    const bool tree = tile.resource == ResourceType::Wood;
    AddVisual(node, NodeShape(tile.resource), tree ? glm::vec3(0.7f, 1.6f, 0.7f) : glm::vec3(0.7f),
              color, {0, tree ? 0.8f : 0.35f, 0});
  }
}

// The field's resource nodes from their layouts, or plain markers without them.
void BuildResourceField(SceneObject& content, const IslandTile& tile, GameSession& session,
                        const GameAssets& assets, const ResourcesCode::ResourceLayouts* layouts,
                        float radius) {
  if (layouts == nullptr) {
    BuildField(content, tile, radius);
    return;
  }
  ResourcesCode::ResourceNodeBuilder::BuildField(content.GetScene(), content, *layouts,
                                                 tile.resource, tile.nodes,
                                                 {&assets.resources, &session.Dependencies()});
}

// The payment zone: a trigger the hero rides into, the contact ring, the price label facing the
// camera with the coin icon, and the point the paid coins fly to.
void BuildPaymentZone(SceneObject& zone, Environment::OpenHexDropZone& drop, GameSession& session,
                      const GameAssets& assets, float radius) {
  drop.dependencyContainerSO = &session.Dependencies();
  drop.playerStorageSO = &session.Players();
  drop.resourcesStorageSO = &assets.resources;
  drop.borderColor = {1.0f, 0.82f, 0.25f, 1};
  engine::Collider::AddSphere(zone, radius * 0.7f, true);

  SceneObject& ring = Child(zone, "ContactRing", {0, 0.02f, 0});
  AddVisual(ring, Visual::Shape::Cylinder, {radius * 1.35f, 0.4f, radius * 1.35f},
            {1, 1, 1, 0.85f});
  ring.SetLocalScale(Environment::OpenHexDropZone::kRingScale);
  drop.contactImage = ring;
  SceneObject& dropPoint = Child(zone, "DropPoint", {0, 0.3f, 0});
  AddVisual(dropPoint, Visual::Shape::Cylinder, {0.45f, 0.08f, 0.45f}, {1.0f, 0.78f, 0.24f, 1});
  drop.dropPosition = dropPoint;

  SceneObject& label = Child(zone, "PriceLabel", {0, 1.0f, 0});
  auto& canvas = label.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::WorldSpace);
  canvas.SetFaceCamera(true);
  label.AddComponent<engine::UiRect>().SetSizeDelta({240, 80});
  SceneObject& icon = Child(label, "Coin");
  icon.AddComponent<engine::UiRect>().Place({0, 0.5f}, {40, 0}, {64, 64});
  auto& image = icon.AddComponent<engine::UiImage>(engine::UiImage::Shape::Icon, Color::White());
  image.SetIcon(std::string(assets.resources.GetResourceSprite(ResourceType::Coin)));
  SceneObject& price = Child(label, "Price");
  auto& priceRect = price.AddComponent<engine::UiRect>();
  priceRect.Stretch();
  priceRect.SetAnchoredX(36);
  auto& text = price.AddComponent<engine::UiText>("", 60.0f, Color::White());
  text.SetOutline(true);
  drop.priceText = text;
}

void BuildBuilding(SceneObject& content, const IslandTile& tile, GameSession& session,
                   float radius) {
  switch (tile.start.GetHexType()) {
    case HexType::Castle:
      AddVisual(content, Visual::Shape::Box, {radius * 1.1f, 2.4f, radius * 1.1f},
                {0.78f, 0.74f, 0.66f, 1}, {0, 1.2f, 0});
      content.AddComponent<Castle::CastleController>();
      break;
    case HexType::Tower:
      AddVisual(content, Visual::Shape::Cylinder, {0.9f, 3.0f, 0.9f}, {0.70f, 0.66f, 0.60f, 1},
                {0, 1.5f, 0});
      content.AddComponent<Tower::TurretController>();
      break;
    case HexType::Fabric:
      AddVisual(content, Visual::Shape::Box, {radius * 0.8f, 1.4f, radius * 0.6f},
                ResourceColor(tile.resource), {0, 0.7f, 0});
      break;
    case HexType::Market:
      AddVisual(content, Visual::Shape::Box, {radius * 0.9f, 1.1f, radius * 0.9f},
                {0.85f, 0.55f, 0.25f, 1}, {0, 0.55f, 0});
      break;
    case HexType::Portal: {
      AddVisual(content, Visual::Shape::Cylinder, {radius * 0.9f, 0.15f, radius * 0.9f},
                {0.55f, 0.15f, 0.75f, 1}, {0, 0.08f, 0});
      auto& portal = content.AddComponent<Environment::PortalController>();
      portal.dependencyContainerSO = &session.Dependencies();
      portal.SpownPosition = Child(content, "Spawn point", {0, 0.1f, 0});
      break;
    }
    case HexType::Resource:
      break;  // its nodes: BuildResourceField
    default:
      break;
  }
}

// One-time world events standing on the tile: markers the loot and guard components use.
void BuildEvents(SceneObject& content, const IslandTile& tile) {
  if (tile.loot) {
    SceneObject& loot = Child(content, "Loot " + std::to_string(tile.loot->id), {0.6f, 0, 0.4f});
    AddVisual(loot, Visual::Shape::Box, {0.8f, 0.6f, 0.6f}, {0.55f, 0.35f, 0.15f, 1}, {0, 0.3f, 0});
  }
  if (tile.guard) {
    SceneObject& guard =
        Child(content, "Guard " + std::to_string(tile.guard->id), {-0.5f, 0, -0.3f});
    AddVisual(guard, Visual::Shape::Capsule, {0.7f, 1.8f, 0.7f}, {0.20f, 0.20f, 0.25f, 1},
              {0, 0.9f, 0});
  }
}

std::string TileName(const IslandTile& tile) {
  const glm::ivec2 at = tile.start.GetHexPosition();
  std::string name = "Hex (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
  return tile.name.empty() ? name : name + " " + tile.name;
}

}  // namespace

void GameScene::BuildTile(SceneObject& root, const IslandTile& tile, GameSession& session,
                          GameAssets& assets, float outerRadius, const Options& options) {
  auto& hex = root.AddComponent<Environment::HexController>();
  hex.dependencyContainerSO = &session.Dependencies();
  hex.playerStorageSO = &session.Players();
  hex.tutorialStorageSO = &assets.tutorial;
  hex.outerRadius = outerRadius;
  hex.HexActivator = tile.activator;
  hex.OpeningHexs = tile.opening;
  hex.SetConcreteHex(tile.start.Clone());
  hex.tutorialStepGradient = engine::Gradient(Color{1, 1, 1, 1}, Color{1.0f, 0.85f, 0.2f, 1});
  const glm::vec3 prism{outerRadius * 2.0f, kTileHeight, outerRadius * 2.0f};
  AddVisual(root, Visual::Shape::HexPrism, prism * glm::vec3(0.97f, 1, 0.97f),
            TileColor(tile.start.GetHexType()), {0, -kTileHeight * 0.5f, 0});

  SceneObject& fog = Child(root, "Fog");
  AddVisual(fog, Visual::Shape::HexPrism, {prism.x, 1.2f, prism.z}, {0.86f, 0.88f, 0.92f, 0.95f},
            {0, 0.6f, 0});
  hex.fogTransform = fog;

  SceneObject& content = Child(root, "Content");
  BuildBuilding(content, tile, session, outerRadius);
  if (tile.start.GetHexType() == HexType::Resource) {
    BuildResourceField(content, tile, session, assets, options.resourceLayouts, outerRadius);
  }
  BuildEvents(content, tile);
  hex.filling = content;
  hex.castleController = content.GetComponent<Castle::CastleController>();
  hex.turretController = content.GetComponent<Tower::TurretController>();
  hex.portalController = content.GetComponent<Environment::PortalController>();

  SceneObject& zone = Child(root, "PaymentZone");
  auto& drop = zone.AddComponent<Environment::OpenHexDropZone>();
  BuildPaymentZone(zone, drop, session, assets, outerRadius);
  hex.coinDropContainer = zone;
  hex.coinDrop = drop;
  SceneObject& image = Child(zone, "OpenImage", {0, 0.05f, 0});
  AddVisual(image, Visual::Shape::Cylinder, {outerRadius * 1.2f, 0.05f, outerRadius * 1.2f},
            Color::White());
  hex.OpenImage = image;
  hex.contactContainer = Child(root, "Contact");
}

GameScene::Parts GameScene::Build(engine::Scene& scene, GameAssets& assets,
                                  const Environment::IslandLayout& island,
                                  const engine::PlatformServices& services,
                                  const Options& options) {
  Parts parts;
  GameSession& session = scene.Service<GameSession>();
  parts.session = &session;
  session.Players().SetKeyValueStore(services.keyValueStore);
  session.Players().SetGameStorage(&assets.game);
  session.UseAnalytics(services.analytics);

  // The manager first: its handlers run first on the lifecycle channels.
  scene.Build("GameManager", [&](SceneObject& root) {
    parts.manager = &root.AddComponent<GameManager>();
    parts.manager->playerStorageSO = &session.Players();
    parts.manager->dependencyContainerSO = &session.Dependencies();
    parts.manager->screenPower = services.screenPower;
    const IslandTile* castle = island.Castle();
    const glm::ivec2 castleAt = castle != nullptr ? castle->start.GetHexPosition() : glm::ivec2(0);
    // In front of the castle, on the tile's southern edge.
    parts.manager->playerSpown =
        Child(root, "PlayerSpawn",
              Environment::HexGrid::WorldPosition(castleAt, island.outerRadius) +
                  glm::vec3(0, 0, -island.outerRadius * 0.9f));
  });

  scene.Build("UI", [&](SceneObject& root) {
    parts.ui = &root.AddComponent<UserInterface::UIController>();
    SceneObject& promo = Child(root, "PromoPanel");
    parts.promo = &promo.AddComponent<UserInterface::PromoPanelController>();
    parts.promo->playerStorageSO = &session.Players();
    parts.promo->appInfo = services.appInfo;
    parts.promo->fillingTime = options.promoFillingTime;
    parts.promo->panelContainer = Child(promo, "Container");
  });

  scene.Build("World", [&](SceneObject& root) {
    parts.world = &root.AddComponent<Environment::WorldController>();
    parts.world->playerStorageSO = &session.Players();
    parts.world->dependencyContainerSO = &session.Dependencies();
    parts.world->gameStorageSO = &assets.game;
    parts.world->enemyStorageSO = &assets.enemies;
    parts.world->tutorialStorageSO = &assets.tutorial;
    parts.world->enemiesContainer = Child(root, "Enemies");
  });

  // Flying resource and coin pieces: one template per piece layout, the pool made from them.
  if (options.resourceLayouts != nullptr) {
    ResourcesCode::ResourceNodeBuilder::AddPieceTemplates(scene, *options.resourceLayouts);
  }
  scene.Build("ResourcePool", [&](SceneObject& root) {
    root.AddComponent<ResourcesCode::ResourcePoolController>().resourcesStorageSO =
        &assets.resources;
  });

  SceneObject& islandRoot = scene.CreateObject("Island");
  for (const IslandTile& tile : island.tiles) {
    SceneObject& object = scene.Build(
        TileName(tile),
        [&](SceneObject& root) {
          BuildTile(root, tile, session, assets, island.outerRadius, options);
        },
        &islandRoot);
    parts.hexes.push_back(object.GetComponent<Environment::HexController>());
  }

  // The hero, the joystick, the camera rig and the walkable island.
  PlayerCode::HeroBuilder::Build(scene, session, assets.tutorial,
                                 PlayerCode::HeroBuilder::DefaultSettings(assets.folder));

  return parts;
}

}  // namespace Common
