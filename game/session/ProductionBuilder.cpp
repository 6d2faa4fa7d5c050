/*
 * Assembles the scene objects of factories and markets from a ProductionLayout. The public
 * BuildFactory first registers the templates for workmen and warehouse cells, then builds the
 * building, whose controller refers to those templates by name. Both buildings follow one pattern:
 * a controller on the content object gets pointers to the shared storages and a copy of its
 * tuning, then children are added for body, ground spot, indicator target and status bar, and each
 * is wired into a controller field. The controllers keep pointers into the session and the assets,
 * so both must outlive the scene's buildings.
 */
#include "game/session/ProductionBuilder.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/EnumNames.h"
#include "game/core/Tags.h"
#include "game/production/FactoryController.h"
#include "game/production/FactoryStatusBar.h"
#include "game/production/MarketController.h"
#include "game/production/MarketStatusBar.h"
#include "game/production/ProductionLayout.h"
#include "game/production/SpecialContactPoint.h"
#include "game/production/WHCell.h"
#include "game/production/WorkManController.h"
#include "game/production/WorkmanAnimatorController.h"
#include "game/production/WorkmanItemSelector.h"
#include "game/resources/ResourceLayouts.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/SceneAssembly.h"
#include "game/session/StopReach.h"
#include "game/session/WorldBarBuilder.h"
#include "game/world/IslandLooks.h"
#include "game/world/IslandTile.h"

namespace Common {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::UiImage;
using engine::UiRect;
using engine::UiText;
using engine::Visual;
using Factory::ProductionLayout;
using Look = ProductionLayout::Look;
using Bar = WorldBarBuilder;

// Where the off-screen indicator points for a building, with the icon it shows for it; the
// building shows and hides the object.
SceneObject& IndicatorTarget(SceneObject& content, const glm::vec3& at, std::string_view icon) {
  SceneObject& target = SceneAssembly::Child(content, "Indicator target", at);
  target.AddComponent<engine::OffscreenTarget>().SetIcon(icon);
  return target;
}

// What the hero's ground leaves out around the building: its footprint (or first piece), not
// drawn.
void AddFootprint(SceneObject& content, const std::vector<Look>& body,
                  const std::optional<Look>& own) {
  // A building with neither a footprint nor pieces gets none; this also guards the body[0] below.
  if (!own && body.empty()) {
    return;
  }
  const Look& look = own ? *own : body[0];
  Visual& footprint = content.AddComponent<Visual>(look.shape, look.size, look.color);
  footprint.offset = look.position;
  footprint.visible = false;
  footprint.castsShadow = false;
}

// A ground spot: a trigger reporting the hero and its ring, as wide as the trigger reaches him.
Factory::SpecialContactPoint& AddSpot(SceneObject& parent, const std::string& name,
                                      const ProductionLayout::Spot& spot, float heroRadius,
                                      SceneObject*& ring) {
  // The trigger and the contact component share this object, which is why the callers can take the
  // contact's owner as the contact point. `ring` is an output, set before the function returns.
  SceneObject& object = SceneAssembly::Child(parent, name, spot.at);
  engine::Collider::AddSphere(object, spot.radius, true);
  ring = &SceneAssembly::Child(object, "Ring");
  Visual& look = spot.ring.Apply(*ring);
  look.castsShadow = false;
  // Overrides the width the look asks for, since the ring has to match the trigger and the hero's
  // radius; its height stays the look's.
  look.size.x = look.size.z = StopReach::RingAcross(spot.radius, heroRadius);
  return object.AddComponent<Factory::SpecialContactPoint>();
}

// The bar's canvas, where the look places it in the building's space (its parent stands at the
// trigger), of `size` canvas units.
SceneObject& AddCanvas(SceneObject& parent, const ProductionLayout::Bar& look, glm::vec2 size) {
  SceneObject& object = Bar::Canvas(parent, "Canvas", size, look.layout.scale);
  // "CanvasAt" is where the bar's bottom edge stands: the bar sits above its building.
  if (auto* rect = object.GetComponent<UiRect>(); rect != nullptr) {
    // With the pivot on the bottom edge a taller bar grows upwards, not down into the building.
    rect->SetPivot({0.5f, 0});
  }
  // Both points are in the building's space but the parent already stands at `at`, so that is
  // taken off: `at` (1, 0, 0) and `canvasAt` (1, 4, 0) give (0, 4, 0).
  object.SetLocalPosition(look.canvasAt - look.at);
  return object;
}

// A child stretched over its parent. `fromLeft` becomes its anchored x, which the market's bonus
// text uses to make room for the icon.
SceneObject& Filling(SceneObject& parent, const std::string& name, float fromLeft = 0) {
  SceneObject& object = SceneAssembly::Child(parent, name);
  auto& rect = object.AddComponent<UiRect>();
  rect.Stretch();
  rect.SetAnchoredX(fromLeft);
  return object;
}

// A centred text filling `object`.
UiText& FillText(SceneObject& object, float size, const Color& color) {
  // Starts empty; the bar component that receives the text sets its words later.
  auto& text = object.AddComponent<UiText>("", size, color);
  text.SetOutline(true);
  return text;
}

// The factory's bar: the product's icon, the stock and the name and level on a strip, with the
// upgrade panel opening over it (inside the bar's own rectangle). Sizes and fonts come from the
// look; the places follow from them.
void BuildFactoryBar(SceneObject& root, const ProductionLayout::Bar& look, GameSession& session,
                     const GameAssets& assets, Factory::FactoryStatusBar& bar) {
  const UserInterface::WorldBarLayout& layout = look.layout;
  bar.resourcesStorageSO = &assets.resources;
  bar.playerStorageSO = &session.Players();
  bar.gameStorageSO = &assets.game;
  engine::Collider::AddSphere(root, look.triggerRadius, true);
  // The larger of the two on each axis, so the canvas holds the bar and the opened panel alike: a
  // 300 by 80 bar with a 240 by 96 panel needs 300 by 96.
  SceneObject& canvas = AddCanvas(root, look, glm::max(layout.size, layout.panel));

  SceneObject& container =
      Bar::Panel(canvas, "Bar", {0.5f, 0.5f}, {0, 0}, layout.size, look.background);
  bar.barContainer = container;
  const float margin = 0.12f * layout.size.y;
  bar.resourceIcon = Bar::Icon(container, "", {0, 0.5f}, {margin, 0}, layout.icon, "Icon");
  // The count starts after the icon and a small gap: a bar 100 high has a margin of 12, so with an
  // icon of 50 the count starts at 12 + 50 + 3.6 = 65.6.
  const float countAt = margin + layout.icon + 0.3f * margin;
  bar.resourceCount = Bar::Text(container, "Count", {0, 0.5f}, {countAt, 0},
                                {2 * layout.numberFont, layout.size.y * 0.6f}, layout.numberFont,
                                look.text, UiText::Align::Left);
  bar.levelText = Bar::Text(container, "Level", {1, 0.5f}, {-margin, 0},
                            {layout.size.x - countAt - 2 * layout.numberFont, layout.size.y - 8},
                            layout.titleFont, look.text, UiText::Align::Right);

  SceneObject& panel =
      Bar::Panel(canvas, "Interaction", {0.5f, 0.5f}, {0, 0}, layout.panel, look.panel);
  // Closed at first by zero scale, not by deactivation, so its object stays active while nothing
  // of it shows.
  panel.SetLocalScale({0, 0, 0});
  bar.interactionPanel = panel;
  // "Upgrade" and "NeedCastle" fill the same panel and would cover each other, so just one is to
  // be active at a time.
  SceneObject& normal = Filling(panel, "Upgrade");
  bar.normalMode = normal;
  engine::UiButton& button = Bar::Button(normal, ProductionBuilder::kFactoryButton, {0.5f, 0.5f},
                                         {0, 0}, layout.button, look.button);
  bar.upgradeButton = button;
  Bar::PriceRow(button.Owner(), layout.button,
                std::string(assets.resources.GetResourceSprite(ResourceType::Coin)),
                0.9f * layout.icon, layout.numberFont, look.text, bar);
  // Both pairs of colours are handed over, so the bar can switch the button between its normal and
  // locked looks without the layout.
  bar.buttonColor = look.button;
  bar.lockedButtonColor = look.lockedButton;
  bar.textColor = look.text;
  bar.lockedTextColor = look.lockedText;
  SceneObject& castle = Filling(panel, "NeedCastle");
  bar.needCastleMode = castle;
  bar.castlrLevelText = FillText(castle, 0.95f * layout.numberFont, look.text);
  // The panel begins in its upgrade mode.
  castle.SetActive(false);
}

void BuildMarketBar(SceneObject& root, const ProductionLayout::Bar& look,
                    Market::MarketStatusBar& bar) {
  const UserInterface::WorldBarLayout& layout = look.layout;
  // The trigger sits on the bar's root, on the same object as the status bar component.
  engine::Collider::AddSphere(root, look.triggerRadius, true);
  SceneObject& canvas = AddCanvas(root, look, layout.size);
  SceneObject& shown = Filling(canvas, "Bar");
  shown.AddComponent<UiImage>(UiImage::Shape::RoundedRect, look.background);
  // Hidden by scale, as the factory's panel is.
  shown.SetLocalScale({0, 0, 0});
  bar.statusBar = shown;
  const float margin = 0.18f * layout.size.y;
  bar.resourceIcon = Bar::Icon(shown, "", {0, 0.5f}, {margin, 0}, layout.icon, "Icon");
  bar.resourceIcon->Owner().SetActive(false);  // no material of the day yet
  bar.bonusText =
      FillText(Filling(shown, "Bonus", 0.6f * layout.icon), layout.numberFont, look.text);
}

// Body of the workman template: it runs for each workman made, on that workman's own root.
// Movement, control and the carried goods' target sit on the root, the figure and its animator on
// the "Body" child.
void BuildWorkman(SceneObject& root, const ProductionLayout::Workman& look,
                  DependencyContainer& container) {
  root.SetTag(std::string(Tags::Worker));
  auto& agent = root.AddComponent<engine::NavAgent>();
  agent.SetRadius(look.radius);
  auto& workman = root.AddComponent<Factory::WorkManController>();
  workman.dependencyContainerSO = &container;
  workman.navAgent = agent;
  // Copies just the tuning base of the look, so the fields set above are left alone. A number
  // added to WorkmanTuning comes along without a change here.
  static_cast<Factory::WorkmanTuning&>(workman) = look;

  SceneObject& body = SceneAssembly::Child(root, "Body");
  SceneAssembly::AddPieces(body, look.body, "Piece");
  auto& animator = body.AddComponent<Factory::WorkmanAnimatorController>();
  // Without an animation the `animator` field stays unset, though the component itself is still
  // added.
  if (look.animation) {
    animator.animator = body.AddComponent<engine::Animator>(look.animation);
  }
  animator.leftStep = SceneAssembly::Child(body, "Left foot", {-0.12f, 0, 0});
  animator.rightStep = SceneAssembly::Child(body, "Right foot", {0.12f, 0, 0});
  // Tools hang under this object and so move with it. It is a child of the body at a place from
  // the look.
  SceneObject& hand = SceneAssembly::Child(body, "Hand", look.hand);
  animator.hand = hand;
  workman.workmanAnimator = animator;

  auto& selector = root.AddComponent<Factory::WorkmanItemSelector>();
  // All tools are made at once and hidden; the selector gets each one paired with its kind, so
  // choosing a tool means showing an object and not building one.
  for (const ProductionLayout::Tool& tool : look.tools) {
    SceneObject& object =
        SceneAssembly::Child(hand, std::string(ProductionLayout::ToolName(tool.tool)));
    SceneAssembly::AddPieces(object, tool.pieces, "Piece");
    object.SetActive(false);
    selector.toolTransforms.push_back({tool.tool, object});
  }
  workman.itemSelector = selector;
  // Attached to the root, not to the body, so the carry point does not follow the body's own
  // motion.
  workman.resTarget = SceneAssembly::Child(root, "Carry", look.carryPoint);
}

// A warehouse block has the shape and colour of the kind's flying piece and the cell's size.
Look CellLook(const ProductionLayout& layout, const ResourcesCode::ResourceLayouts* nodes,
              const GameAssets& assets, ResourceType kind) {
  // Starts as the layout's cell and takes over just shape and colour. With no node layouts, no
  // record of the kind or no piece for it, the layout's own look stands.
  Look look = layout.factory.cell;
  const ResourcesCode::Resource* record = assets.resources.GetResource(kind);
  const ResourcesCode::FlyingPieceLayout* piece =
      nodes != nullptr && record != nullptr ? nodes->Piece(record->ResourceMover) : nullptr;
  if (piece != nullptr) {
    look.shape = piece->look.shape;
    look.color = piece->look.color;
  }
  return look;
}

}  // namespace

const ProductionLayout& ProductionBuilder::DefaultLayout() {
  // Made on the first call and shared after that, so the reference stays good until the program
  // ends.
  static const ProductionLayout layout;
  return layout;
}

// One template per resource, as the blocks differ by kind, while factories of the same kind share
// one. Registration and the controller both take the name from here, so they cannot drift apart.
std::string ProductionBuilder::CellTemplate(const Environment::IslandTile& tile) {
  return "WarehouseCell " + std::string(EnumNames::NameOf(EnumNames::kResourceType, tile.resource));
}

void ProductionBuilder::BuildFactory(SceneObject& content, const Environment::IslandTile& tile,
                                     GameSession& session, GameAssets& assets,
                                     const ProductionLayout& layout,
                                     const Environment::IslandLooks& looks,
                                     const ResourcesCode::ResourceLayouts* nodes,
                                     float heroRadius) {
  // Templates come first, so the names given to the controller already exist in the scene's
  // library when it is built.
  AddTemplates(content.GetScene(), tile, session, assets, layout, nodes);
  BuildFactory(content, tile, session, assets, layout, looks.FieldColor(tile.resource), heroRadius);
}

void ProductionBuilder::AddTemplates(engine::Scene& scene, const Environment::IslandTile& tile,
                                     GameSession& session, const GameAssets& assets,
                                     const ProductionLayout& layout,
                                     const ResourcesCode::ResourceLayouts* nodes) {
  engine::TemplateLibrary& templates = scene.Templates();
  // Runs for every factory but registers once per name. The first factory's layout therefore
  // settles the workman for the whole scene, and the warning below is not repeated.
  if (!templates.Has(kWorkmanTemplate)) {
    if (!layout.workman.animation) {
      engine::Log::Warning("Production: the workman has no animation; he cannot strike");
    }
    // The look is captured by value because the template can be used long after `layout` is gone.
    // The container is captured by pointer, so the session must live as long as the template.
    templates.Add(kWorkmanTemplate,
                  [look = layout.workman, container = &session.Dependencies()](SceneObject& root) {
                    BuildWorkman(root, look, *container);
                  });
  }
  const std::string cell = CellTemplate(tile);
  if (!templates.Has(cell)) {
    // The look is worked out now, not when a cell is made, so the template holds copies and keeps
    // no hold on `nodes` or `assets`.
    templates.Add(cell, [look = CellLook(layout, nodes, assets, tile.resource),
                         tuning = layout.factory.cellTuning](SceneObject& root) {
      auto& component = root.AddComponent<Factory::WHCell>();
      static_cast<Factory::WHCellTuning&>(component) = tuning;
      SceneObject& unit = SceneAssembly::Child(root, "Block");
      look.Apply(unit).castsShadow = false;
      component.cellUnit = unit;
    });
  }
}

Factory::FactoryController& ProductionBuilder::BuildFactory(
    SceneObject& content, const Environment::IslandTile& tile, GameSession& session,
    GameAssets& assets, const ProductionLayout& layout, const Color& product, float heroRadius) {
  const ProductionLayout::Factory& look = layout.factory;
  auto& factory = content.AddComponent<Factory::FactoryController>();
  factory.FactoryType = tile.resource;
  factory.factoryStorageSO = &assets.factories;
  factory.dependencyContainerSO = &session.Dependencies();
  factory.gameStorageSO = &assets.game;
  factory.resourcesStorageSO = &assets.resources;
  factory.tutorialStorageSO = &assets.tutorial;
  factory.playerStorageSO = &session.Players();
  // Assigns the tuning base alone; the storages set above are not part of it.
  static_cast<Factory::FactoryTuning&>(factory) = look;
  factory.workmanTemplate = kWorkmanTemplate;
  factory.cellTemplate = CellTemplate(tile);
  factory.productColor = product;
  const ProductionLayout::FactoryBody& own = look.BodyFor(tile.resource);
  AddFootprint(content, own.body, own.footprint);

  SceneObject& body = SceneAssembly::Child(content, "Body");
  factory.factoryBody = body;
  const std::vector<Visual*> pieces = SceneAssembly::AddPieces(body, own.body, "Piece");
  // A negative or too large index leaves the field unset: with three pieces, 0 to 2 are accepted.
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (own.gradePiece >= 0 && own.gradePiece < static_cast<int>(pieces.size())) {
    factory.gradeRenderer = pieces[static_cast<size_t>(own.gradePiece)];
  }
  // A body without a product piece shows its product by its shape alone.
  if (own.productPiece >= 0 && own.productPiece < static_cast<int>(pieces.size())) {
    factory.productRenderer = pieces[static_cast<size_t>(own.productPiece)];
    // The product's colour replaces the one the piece had from its look.
    factory.productRenderer->color = product;
  }
  if (!look.movingPart.empty()) {
    // Hangs under the body, so it follows whatever moves the body and can still move by itself.
    SceneObject& part = SceneAssembly::Child(body, "Moving part", look.movingPartAt);
    SceneAssembly::AddPieces(part, look.movingPart, "Piece");
    factory.factoryMobileKind = part;
  }
  factory.firstCellPosition = SceneAssembly::Child(content, "Warehouse", look.firstCell);
  SceneObject* ring = nullptr;
  // AddSpot fills `ring`, so the line that uses it has to stay below this call.
  auto& takeOff = AddSpot(content, "TakeOff", look.takeOff, heroRadius, ring);
  factory.playerTakeOffPoint = takeOff;
  factory.contactPoint = takeOff.Owner();
  factory.contactImage = ring;
  factory.workmanShowPosition = SceneAssembly::Child(content, "Workmen door", look.showPosition);
  factory.workmanReleasePoint = SceneAssembly::Child(content, "Unloading point", look.releasePoint);
  // Reads the sprite through FactoryType, which must already be set from the tile.
  factory.uiTargeter = IndicatorTarget(content, look.indicatorAt,
                                       assets.resources.GetResourceSprite(factory.FactoryType));

  // The root has to stand exactly at `bar.at`, because AddCanvas subtracts that point when it
  // places the canvas.
  SceneObject& barRoot = SceneAssembly::Child(content, "StatusBar", look.bar.at);
  auto& bar = barRoot.AddComponent<Factory::FactoryStatusBar>();
  BuildFactoryBar(barRoot, look.bar, session, assets, bar);
  factory.statusBar = bar;
  return factory;
}

Market::MarketController& ProductionBuilder::BuildMarket(SceneObject& content, GameSession& session,
                                                         GameAssets& assets,
                                                         const ProductionLayout& layout,
                                                         float heroRadius) {
  const ProductionLayout::Market& look = layout.market;
  // Wired like a factory, but without templates, a grade or a product piece, so all stalls of one
  // layout look the same.
  auto& market = content.AddComponent<Market::MarketController>();
  market.playerStorageSO = &session.Players();
  market.dependencyContainerSO = &session.Dependencies();
  market.resourcesStorageSO = &assets.resources;
  market.gameStorageSO = &assets.game;
  market.tutorialStorageSO = &assets.tutorial;
  // As with the factory, just the tuning base is copied.
  static_cast<Market::MarketTuning&>(market) = look;
  AddFootprint(content, look.body, look.footprint);
  SceneAssembly::AddPieces(SceneAssembly::Child(content, "Stall"), look.body, "Piece");
  SceneObject* ring = nullptr;
  auto& trading = AddSpot(content, "TradingSpot", look.trading, heroRadius, ring);
  market.contactTrigger = trading;
  market.contactPoint = trading.Owner();
  market.contactImage = ring;
  market.takeResourcePosition = SceneAssembly::Child(content, "Intake", look.takeResourcePosition);
  // Shows the coin, where a factory's indicator shows its own product.
  market.uiTargeter = IndicatorTarget(content, look.indicatorAt,
                                      assets.resources.GetResourceSprite(ResourceType::Coin));
  SceneObject& barRoot = SceneAssembly::Child(content, "StatusBar", look.bar.at);
  auto& bar = barRoot.AddComponent<Market::MarketStatusBar>();
  // The component is added first and filled in here; the controller gets it when its canvas is
  // complete.
  BuildMarketBar(barRoot, look.bar, bar);
  market.statusBar = bar;
  return market;
}

}  // namespace Common
