/*
 * Assembles castles, towers and the shell template out of scene objects, taking sizes, places and
 * colours from the invasion layout. BuildCastle and BuildTower follow the same path: hide the
 * tile's own shape, add the controller, copy its tuning, then hang body, zone and bar on the
 * content and store references to them in the controller. The helpers above them hold what both
 * share: BuildGun serves the tower and the castle's cannons, BuildBarObject the two kinds of bar.
 * BuildBarFrame leaves the invasion panel empty, and the two builders put their own meters into it
 * afterwards. Guns know their shells only by the template name that AddShellTemplate registers.
 */
#include "game/session/DefenceBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/defence/BallisticProjectile.h"
#include "game/defence/CastleContactPoint.h"
#include "game/defence/CastleController.h"
#include "game/defence/CastleStatusBar.h"
#include "game/defence/CastleTurretController.h"
#include "game/defence/TurretController.h"
#include "game/defence/TurretStatusBar.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/SceneAssembly.h"
#include "game/session/StopReach.h"
#include "game/session/WorldBarBuilder.h"

namespace Common {

namespace {

using engine::SceneObject;
using engine::Visual;
using Bar = WorldBarBuilder;

constexpr float kTwoPi = 6.2831853f;
constexpr glm::vec2 kCenter{0.5f, 0.5f};

// The body's parts on their own objects under `body`; returns the Visual of part `tinted`.
Visual* BuildBody(SceneObject& body, const std::vector<InvasionLayout::Look>& parts, int tinted) {
  const std::vector<Visual*> pieces = SceneAssembly::AddPieces(body, parts, "Part");
  // The sign is tested before the cast, because a negative index would become a huge size_t. With
  // three parts, 0 to 2 pick a part, while -1 or 3 gives null and the building has no part to
  // tint.
  return tinted >= 0 && tinted < static_cast<int>(pieces.size())
             ? pieces[static_cast<size_t>(tinted)]
             : nullptr;
}

// The content's own shape (the island's look of a castle) stays as the footprint the hero rides
// round; the castle's body draws it.
void HideFootprint(SceneObject& content) {
  // The Visual is kept and only switched off, shadow included. Content without one is left as it
  // is.
  if (Visual* footprint = content.GetComponent<Visual>()) {
    footprint->visible = false;
    footprint->castsShadow = false;
  }
}

void BuildAttackPoints(SceneObject& content, Castle::CastleController& castle,
                       const InvasionLayout::CastleLook& look) {
  // Spreads the points evenly, starting on the +z axis: four points at radius 2 stand at (0, 0,
  // 2), (2, 0, 0), (0, 0, -2) and (-2, 0, 0). With a count of zero the loop never runs, so the
  // division by it is never reached.
  for (int i = 0; i < look.attackPointCount; ++i) {
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(look.attackPointCount);
    SceneObject& point = SceneAssembly::Child(
        content, "Attack point " + std::to_string(i + 1),
        {look.attackPointRadius * std::sin(angle), 0, look.attackPointRadius * std::cos(angle)});
    castle.contactPoints.emplace_back(point.AddComponent<Castle::CastleContactPoint>());
  }
}

// Where a meter (hit points, shots) stands on the bar: under the name and level.
glm::vec2 MeterPosition(const UserInterface::WorldBarLayout& layout) {
  // The offset is meant for an anchor at the top middle, {0.5, 1}, which the meters' callers pass:
  // on a bar 100 high the meter sits 27 below the top edge.
  return {0, -0.27f * layout.size.y};
}

// The frame every upgrade bar has: level text between invasions, with the upgrade panel (a buy
// button named `buttonName` with the price) opening over it, and an invasion panel, all on a
// camera-facing canvas whose bottom edge stands `toTop` above the zone. The panel opens inside
// the bar's own rectangle, so an open panel covers neither the building nor a neighbour's bar.
// Sizes and fonts come from the layout; the places follow from them.
void BuildBarFrame(SceneObject& barObject, const glm::vec3& toTop, const std::string& buttonName,
                   Castle::UpgradeBar& bar, const GameAssets& assets) {
  const InvasionLayout::BarLooks& colors = assets.invasion.bars;
  const UserInterface::WorldBarLayout& layout = colors.building;
  SceneObject& canvas = Bar::Canvas(barObject, "Canvas", layout.size, layout.scale);
  // With the pivot at the bottom middle, toTop places the bottom edge, and a taller layout grows
  // upwards instead of down over the building.
  canvas.GetComponent<engine::UiRect>()->SetPivot({0.5f, 0});
  canvas.SetLocalPosition(toTop);
  bar.barContainer = canvas;

  // Fully transparent: the progress and invasion panels only group their children, so one can be
  // swapped for the other as a whole.
  constexpr engine::Color kNone{0, 0, 0, 0};
  SceneObject& progress = Bar::Panel(canvas, "Progress", kCenter, {0, 0}, layout.size, kNone);
  bar.progressPanel = progress;
  // The name and level (two lines) on a strip of the bar's background, the upgrade panel over
  // them.
  Bar::Panel(progress, "Strip", kCenter, {0, 0}, layout.size, colors.background);
  // The text box is centred and 20 by 4 smaller than the bar, which leaves a margin of 10 at each
  // side and 2 above and below.
  bar.levelText = Bar::Text(progress, "Level", kCenter, {0, 0}, layout.size - glm::vec2(20, 4),
                            layout.titleFont, colors.text);
  SceneObject& panel = Bar::Panel(progress, "Upgrade", kCenter, {0, 0}, layout.panel, colors.panel);
  // The upgrade panel starts closed by zero scale, not by being inactive. Opening it therefore
  // means scaling it up.
  panel.SetLocalScale({0, 0, 0});
  bar.interactionPanel = panel;
  engine::UiButton& button =
      Bar::Button(panel, buttonName, kCenter, {0, 0}, layout.button, colors.button);
  bar.upgradeButton = button;
  Bar::PriceRow(button.Owner(), layout.button,
                std::string(assets.resources.GetResourceSprite(ResourceType::Coin)), layout.icon,
                layout.numberFont, colors.text, bar);
  // The bar gets the normal and the locked colours together, so it can switch between them without
  // the layout.
  bar.buttonColor = colors.button;
  bar.lockedButtonColor = colors.lockedButton;
  bar.textColor = colors.text;
  bar.lockedTextColor = colors.lockedText;

  SceneObject& invasion = Bar::Panel(canvas, "Invasion", kCenter, {0, 0}, layout.size, kNone);
  // Progress is the face shown first. The caller reaches this panel through bar.invasionPanel to
  // fill it, which works while it is inactive.
  invasion.SetActive(false);
  bar.invasionPanel = invasion;
}

// The zone's trigger object with its bar, `barHeight` above the building's centre.
template <typename BarType>
BarType& BuildBarObject(SceneObject& content, const glm::vec3& zone, float zoneRadius,
                        float barHeight, const std::string& buttonName, GameSession& session,
                        const GameAssets& assets) {
  SceneObject& barObject = SceneAssembly::Child(content, "StatusBar", zone);
  // The trigger sits on the bar's own object. Both callers pass the same zone position and radius
  // here and to BuildZone, which keeps the drawn ring and the trigger together.
  engine::Collider::AddSphere(barObject, zoneRadius, true);
  // BarType must derive from Castle::UpgradeBar, since BuildBarFrame takes it as one, and must
  // offer the two storage fields set below.
  auto& bar = barObject.AddComponent<BarType>();
  bar.playerStorageSO = &session.Players();
  bar.gameStorageSO = &assets.game;
  // The bar object already stands at the zone, so the zone is subtracted to bring the canvas back
  // over the building's centre: with height 5 and a zone at (3, 0, 0) the offset is (-3, 5, 0),
  // which ends at (0, 5, 0) in the content.
  BuildBarFrame(barObject, glm::vec3(0, barHeight, 0) - zone, buttonName, bar, assets);
  return bar;
}

// The upgrade zone's ring of `color` on the ground at `at`, as wide as the zone's trigger of
// `radius` reaches the hero; the ground shows through its middle.
Visual& BuildZone(SceneObject& content, const glm::vec3& at, float radius, float heroRadius,
                  const engine::Color& color, SceneObject*& zone) {
  // Two results leave this function: the zone object through the out parameter, which is set on
  // every call, and the ring's Visual as the return value. The ring is a child, lifted slightly
  // off the zone's position.
  zone = &SceneAssembly::Child(content, "UpgradeZone", at);
  SceneObject& ring = SceneAssembly::Child(*zone, "Ring", {0, 0.04f, 0});
  const float across = StopReach::RingAcross(radius, heroRadius);
  Visual& look =
      ring.AddComponent<Visual>(Visual::Shape::Torus, glm::vec3(across, 0.06f, across), color);
  look.castsShadow = false;
  return look;
}

// A gun's turning platform, its pitching barrel and muzzles, and where its shells wait.
void BuildGun(SceneObject& gunObject, Tower::TurretGun& gun, const InvasionLayout::GunLook& look,
              GameSession& session) {
  gun.dependencyContainerSO = &session.Dependencies();
  // Assigns only the GunTuning part of the look. The gun's references and other fields are
  // untouched, so this may stand between the other assignments.
  static_cast<Tower::GunTuning&>(gun) = look;
  gun.projTemplate = DefenceBuilder::kShellTemplate;
  SceneObject& platform = SceneAssembly::Child(gunObject, "Platform", {0, look.platformHeight, 0});
  SceneAssembly::AddPieces(platform, look.platform, "Part");
  // The nesting carries the motion: the barrel hangs on the platform and the muzzles on the
  // barrel, so turning the platform moves all of them and pitching the barrel takes the muzzles
  // along.
  SceneObject& barrel = SceneAssembly::Child(platform, "Barrel");
  SceneAssembly::AddPieces(barrel, look.barrel, "Part");
  for (size_t i = 0; i < look.muzzles.size(); ++i) {
    gun.muzzles.emplace_back(
        SceneAssembly::Child(barrel, "Muzzle " + std::to_string(i + 1), look.muzzles[i]));
  }
  gun.turretPlatform = platform;
  gun.gunBarrel = barrel;
  // The shells' container hangs on the gun object, not on the platform or barrel, so it does not
  // turn or pitch with them.
  gun.projectilesContainer = SceneAssembly::Child(gunObject, "Shells");
}

void BuildCannons(SceneObject& content, Castle::CastleController& castle,
                  const InvasionLayout& layout, GameSession& session) {
  for (size_t i = 0; i < layout.castle.cannons.size(); ++i) {
    SceneObject& mount =
        SceneAssembly::Child(content, "Cannon " + std::to_string(i + 1), layout.castle.cannons[i]);
    auto& cannon = mount.AddComponent<Tower::CastleTurretController>();
    // Every cannon shares the one cannon look; only the mounts' positions differ. BuildGun has to
    // run before the next step, because it creates the platform and raises it to the look's
    // platformHeight.
    BuildGun(mount, cannon, layout.cannon, session);
    // The platform stands on the mount itself.
    cannon.turretPlatform->SetLocalPosition({0, 0, 0});
    castle.castleTurrets.emplace_back(cannon);
  }
}

}  // namespace

void DefenceBuilder::BuildCastle(SceneObject& content, GameSession& session, GameAssets& assets,
                                 float heroRadius) {
  const InvasionLayout::CastleLook& look = assets.invasion.castle;
  HideFootprint(content);
  auto& castle = content.AddComponent<Castle::CastleController>();
  castle.dependencyContainerSO = &session.Dependencies();
  castle.gameStorageSO = &assets.game;
  castle.playerStorageSO = &session.Players();
  castle.tutorialStorageSO = &assets.tutorial;
  static_cast<Castle::CastleTuning&>(castle) = look;

  SceneObject& body = SceneAssembly::Child(content, "Body");
  castle.castleBody = body;
  // Stays null when tintedPart names no part of the body.
  castle.castleRenderer = BuildBody(body, look.body, look.tintedPart);
  BuildAttackPoints(content, castle, look);

  SceneObject* zone = nullptr;
  castle.contactImage =
      BuildZone(content, look.zonePosition, look.zoneRadius, heroRadius, look.zoneColor, zone);
  castle.contactPoint = zone;

  SceneObject& pointer =
      SceneAssembly::Child(content, "Upgrade pointer", {0, look.barHeight + 1.6f, 0});
  // The half turn about x flips the cone upside down, above the top of the bar's foot.
  pointer.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)));
  Visual& arrow = pointer.AddComponent<Visual>(Visual::Shape::Cone, glm::vec3(0.7f, 1.0f, 0.7f),
                                               engine::Color::White());
  arrow.castsShadow = false;
  // Hidden at first. The castle holds the cone's Visual, but the object itself must be made active
  // before it shows.
  pointer.SetActive(false);
  castle.upgradeImage = arrow;

  // Has to come before the meters below, which are placed in the invasion panel that this call
  // creates.
  auto& bar = BuildBarObject<Castle::CastleStatusBar>(
      content, look.zonePosition, look.zoneRadius, look.barHeight, kCastleButton, session, assets);
  const InvasionLayout::BarLooks& colors = assets.invasion.bars;
  const UserInterface::WorldBarLayout& layout = colors.building;
  SceneObject& hp = *bar.invasionPanel;
  bar.hpSlider = Bar::Slider(hp, {0.5f, 1}, MeterPosition(layout), layout.meter, colors.background,
                             colors.hitPoints);
  // The text shares the slider's place and scales with its height: a meter 50 high gets a text box
  // of 60 and a font of 41.
  bar.hpText =
      Bar::Text(hp, "HP", {0.5f, 1}, MeterPosition(layout), {layout.meter.x, 1.2f * layout.meter.y},
                0.82f * layout.meter.y, colors.text);
  BuildCannons(content, castle, assets.invasion, session);
  castle.statusBar = bar;
}

void DefenceBuilder::BuildTower(SceneObject& content, GameSession& session, GameAssets& assets,
                                float heroRadius) {
  const InvasionLayout::TowerLook& look = assets.invasion.tower;
  HideFootprint(content);
  // The tower is its own gun: BuildGun below works on this component and on the content itself,
  // where a castle's cannons each have a mount. That call also sets dependencyContainerSO, which
  // is why it is not set here.
  auto& tower = content.AddComponent<Tower::TurretController>();
  tower.gameStorageSO = &assets.game;
  static_cast<Tower::TowerTuning&>(tower) = look;
  SceneObject& body = SceneAssembly::Child(content, "Body");
  tower.turretBody = body;
  tower.turretRenderer = BuildBody(body, look.body, look.tintedPart);
  BuildGun(content, tower, look.gun, session);

  SceneObject* zone = nullptr;
  tower.contactImage =
      BuildZone(content, look.zonePosition, look.zoneRadius, heroRadius, look.zoneColor, zone);
  tower.contactPoint = zone;
  auto& bar = BuildBarObject<Tower::TurretStatusBar>(content, look.zonePosition, look.zoneRadius,
                                                     look.barHeight, kTowerButton, session, assets);
  const InvasionLayout::BarLooks& colors = assets.invasion.bars;
  const UserInterface::WorldBarLayout& layout = colors.building;
  SceneObject& panel = *bar.interactionPanel;
  // The button's own object is the normal mode. The NeedCastle panel has the same centre and size,
  // so the two are alternatives for one place, and it starts inactive to leave the button showing.
  bar.normalMode = bar.upgradeButton->Owner();
  SceneObject& needCastle =
      Bar::Panel(panel, "NeedCastle", kCenter, {0, 0}, layout.button, {0, 0, 0, 0});
  bar.castlrLevelText =
      Bar::Text(needCastle, "Castle level", kCenter, {0, 0}, layout.button - glm::vec2(20, 10),
                0.9f * layout.numberFont, colors.text);
  needCastle.SetActive(false);
  bar.needCastleMode = needCastle;
  SceneObject& shots = *bar.invasionPanel;
  // The shot meter is slimmer than the castle's hit points: a layout height of 50 gives a slider
  // of 35, a text box of 42 and a font of 35.
  const glm::vec2 meter{layout.meter.x, 0.7f * layout.meter.y};
  bar.shotSlider =
      Bar::Slider(shots, {0.5f, 1}, MeterPosition(layout), meter, colors.background, colors.button);
  bar.shotText = Bar::Text(shots, "Shots", {0.5f, 1}, MeterPosition(layout),
                           {meter.x, 1.2f * meter.y}, meter.y, colors.text);
  tower.statusBar = bar;
}

void DefenceBuilder::AddShellTemplate(engine::Scene& scene, GameSession& session,
                                      const GameAssets& assets) {
  // The session and assets are captured by reference, so both must outlive the use of the
  // template. The look is read when the template runs, not when it is registered.
  scene.Templates().Add(kShellTemplate, [&session, &assets](SceneObject& root) {
    const InvasionLayout::ShellLook& look = assets.invasion.shell;
    auto& shell = root.AddComponent<Tower::BallisticProjectile>();
    shell.dependencyContainerSO = &session.Dependencies();
    static_cast<Tower::ShellTuning&>(shell) = look;
    shell.projCollider = engine::Collider::AddSphere(root, look.normalProjRadius, true);
    // Body and trail get an object each, so the shell can handle one without the other.
    SceneObject& body = SceneAssembly::Child(root, "Body");
    SceneAssembly::AddPieces(body, look.body, "Part");
    shell.projBody = body;
    SceneObject& trail = SceneAssembly::Child(root, "Trail");
    SceneAssembly::AddPieces(trail, look.trail, "Part");
    shell.projTrail = trail;
  });
}

}  // namespace Common
