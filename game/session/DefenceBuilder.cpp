#include "game/session/DefenceBuilder.h"

#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/defence/CastleContactPoint.h"
#include "game/defence/CastleController.h"
#include "game/defence/CastleStatusBar.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/WorldBarBuilder.h"

namespace Common {

namespace {

using engine::SceneObject;
using engine::Visual;
using Bar = WorldBarBuilder;

constexpr float kTwoPi = 6.2831853f;
constexpr glm::vec2 kCenter{0.5f, 0.5f};

SceneObject& Child(SceneObject& parent, const std::string& name, const glm::vec3& at = {0, 0, 0}) {
  SceneObject& child = parent.GetScene().CreateObject(name, &parent);
  child.SetLocalPosition(at);
  return child;
}

// The body's parts on their own objects under `body`; returns the Visual of part `tinted`.
Visual* BuildBody(SceneObject& body, const std::vector<InvasionLayout::Look>& parts, int tinted) {
  Visual* tint = nullptr;
  for (size_t i = 0; i < parts.size(); ++i) {
    SceneObject& part = Child(body, "Part " + std::to_string(i + 1));
    parts[i].Apply(part);
    if (static_cast<int>(i) == tinted) {
      tint = part.GetComponent<Visual>();
    }
  }
  return tint;
}

// The content's own shape (the island's look of a castle) stays as the footprint the hero rides
// round; the castle's body draws it.
void HideFootprint(SceneObject& content) {
  if (Visual* footprint = content.GetComponent<Visual>()) {
    footprint->visible = false;
    footprint->castsShadow = false;
  }
}

void BuildAttackPoints(SceneObject& content, Castle::CastleController& castle,
                       const InvasionLayout::CastleLook& look) {
  for (int i = 0; i < look.attackPointCount; ++i) {
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(look.attackPointCount);
    SceneObject& point = Child(
        content, "Attack point " + std::to_string(i + 1),
        {look.attackPointRadius * std::sin(angle), 0, look.attackPointRadius * std::cos(angle)});
    castle.contactPoints.emplace_back(point.AddComponent<Castle::CastleContactPoint>());
  }
}

// The bar over the castle: level (and the upgrade panel) between invasions, hit points during.
void BuildCastleBar(SceneObject& barObject, const glm::vec3& toCastleTop,
                    Castle::CastleStatusBar& bar, const GameAssets& assets) {
  const InvasionLayout::BarColors& colors = assets.invasion.bars;
  SceneObject& canvas = Bar::Canvas(barObject, "Canvas", {320, 220});
  canvas.SetLocalPosition(toCastleTop);
  bar.barContainer = canvas;

  SceneObject& progress = Bar::Panel(canvas, "Progress", kCenter, {0, 0}, {320, 220}, {0, 0, 0, 0});
  bar.progressPanel = progress;
  bar.levelText = Bar::Text(progress, "Level", {0.5f, 1}, {0, -40}, {300, 80}, 34, colors.text);
  SceneObject& panel =
      Bar::Panel(progress, "Upgrade", {0.5f, 0}, {0, 60}, {240, 100}, colors.panel);
  panel.SetLocalScale({0, 0, 0});
  bar.interactionPanel = panel;
  engine::UiButton& button = Bar::Button(panel, kCenter, {0, 0}, {220, 80}, colors.button);
  bar.upgradeButton = button;
  Bar::Icon(button.Owner(), std::string(assets.resources.GetResourceSprite(ResourceType::Coin)),
            {0, 0.5f}, {40, 0}, 52);
  bar.upgradeCost = Bar::Text(button.Owner(), "Cost", kCenter, {24, 0}, {150, 70}, 40, colors.text);

  SceneObject& invasion = Bar::Panel(canvas, "Invasion", kCenter, {0, 0}, {320, 220}, {0, 0, 0, 0});
  invasion.SetActive(false);
  bar.invasionPanel = invasion;
  bar.hpSlider =
      Bar::Slider(invasion, {0.5f, 1}, {0, -60}, {280, 34}, colors.background, colors.hitPoints);
  bar.hpText = Bar::Text(invasion, "HP", {0.5f, 1}, {0, -60}, {280, 40}, 28, colors.text);
}

}  // namespace

void DefenceBuilder::BuildCastle(SceneObject& content, GameSession& session, GameAssets& assets) {
  const InvasionLayout::CastleLook& look = assets.invasion.castle;
  HideFootprint(content);
  auto& castle = content.AddComponent<Castle::CastleController>();
  castle.dependencyContainerSO = &session.Dependencies();
  castle.gameStorageSO = &assets.game;
  castle.playerStorageSO = &session.Players();
  castle.tutorialStorageSO = &assets.tutorial;
  castle.baseHP = look.baseHP;
  castle.additionalHP = look.additionalHP;
  castle.shakeTime = look.shakeTime;
  castle.gradientIntensity = look.gradientIntensity;
  castle.borderColor = look.borderColor;
  castle.tutorialStepGradient = engine::Gradient(look.tutorialFrom, look.tutorialTo);

  SceneObject& body = Child(content, "Body");
  castle.castleBody = body;
  castle.castleRenderer = BuildBody(body, look.body, look.tintedPart);
  BuildAttackPoints(content, castle, look);

  SceneObject& zone = Child(content, "UpgradeZone", look.zonePosition);
  castle.contactPoint = zone;
  SceneObject& ring = Child(zone, "Ring", {0, 0.03f, 0});
  Visual& ringLook = ring.AddComponent<Visual>(
      Visual::Shape::Cylinder, glm::vec3(look.zoneRadius * 2, 0.06f, look.zoneRadius * 2),
      engine::Color::White());
  ringLook.castsShadow = false;
  castle.contactImage = ringLook;

  SceneObject& pointer = Child(content, "Upgrade pointer", {0, look.barHeight + 1.6f, 0});
  pointer.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)));
  Visual& arrow = pointer.AddComponent<Visual>(Visual::Shape::Cone, glm::vec3(0.7f, 1.0f, 0.7f),
                                               engine::Color::White());
  arrow.castsShadow = false;
  pointer.SetActive(false);
  castle.upgradeImage = arrow;

  SceneObject& barObject = Child(content, "StatusBar", look.zonePosition);
  engine::Collider::AddSphere(barObject, look.zoneRadius, true);
  auto& bar = barObject.AddComponent<Castle::CastleStatusBar>();
  bar.playerStorageSO = &session.Players();
  bar.gameStorageSO = &assets.game;
  BuildCastleBar(barObject, glm::vec3(0, look.barHeight, 0) - look.zonePosition, bar, assets);
  castle.statusBar = bar;
}

}  // namespace Common
