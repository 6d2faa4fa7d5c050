#include "game/session/HeroBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Tags.h"
#include "game/player/FloatingJoystick.h"
#include "game/player/HeroAnimatorController.h"
#include "game/player/PlayerController.h"
#include "game/player/WalkableIsland.h"
#include "game/session/GameSession.h"
#include "game/world/CameraController.h"
#include "game/world/VideoMaker.h"

namespace PlayerCode {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Visual;

constexpr int kHeroCameraPriority = 20;
constexpr int kAreaCameraPriority = 10;

SceneObject& Child(SceneObject& parent, const std::string& name, const glm::vec3& at = {0, 0, 0},
                   const glm::vec3& angles = {0, 0, 0}) {
  SceneObject& child = parent.GetScene().CreateObject(name, &parent);
  child.SetLocalPosition(at);
  child.SetLocalRotation(engine::MathUtil::Euler(angles));
  return child;
}

// A shape drawn on its own child object, so it can be turned apart from its parent.
void Part(SceneObject& parent, const std::string& name, Visual::Shape shape, const glm::vec3& at,
          const glm::vec3& size, const Color& color, const glm::vec3& angles = {0, 0, 0}) {
  Child(parent, name, at, angles).AddComponent<Visual>(shape, size, color);
}

}  // namespace

void HeroBuilder::BuildHorse(SceneObject& horse) {
  const Color coat{0.45f, 0.28f, 0.16f, 1};
  const Color mane{0.15f, 0.10f, 0.07f, 1};
  Part(horse, "Barrel", Visual::Shape::Box, {0, 1.15f, 0}, {0.7f, 0.75f, 1.8f}, coat);
  Part(horse, "Neck", Visual::Shape::Box, {0, 1.65f, 0.85f}, {0.32f, 0.85f, 0.4f}, coat,
       {-35, 0, 0});
  Part(horse, "Head", Visual::Shape::Box, {0, 2.0f, 1.2f}, {0.3f, 0.32f, 0.7f}, coat, {20, 0, 0});
  Part(horse, "Mane", Visual::Shape::Box, {0, 1.85f, 0.72f}, {0.1f, 0.7f, 0.3f}, mane, {-35, 0, 0});
  Part(horse, "Tail", Visual::Shape::Box, {0, 1.15f, -1.0f}, {0.12f, 0.75f, 0.12f}, mane,
       {25, 0, 0});
  const float legX = 0.24f;
  const float legZ = 0.68f;
  const glm::vec3 legSize{0.17f, 0.8f, 0.17f};
  Part(horse, "Leg front left", Visual::Shape::Cylinder, {-legX, 0.4f, legZ}, legSize, coat);
  Part(horse, "Leg front right", Visual::Shape::Cylinder, {legX, 0.4f, legZ}, legSize, coat);
  Part(horse, "Leg back left", Visual::Shape::Cylinder, {-legX, 0.4f, -legZ}, legSize, coat);
  Part(horse, "Leg back right", Visual::Shape::Cylinder, {legX, 0.4f, -legZ}, legSize, coat);
}

void HeroBuilder::BuildRider(SceneObject& rider) {
  const Color tunic{0.15f, 0.35f, 0.75f, 1};
  const Color skin{0.93f, 0.76f, 0.62f, 1};
  const Color steel{0.78f, 0.80f, 0.84f, 1};
  Part(rider, "Torso", Visual::Shape::Capsule, {0, 2.05f, -0.05f}, {0.5f, 0.9f, 0.36f}, tunic);
  Part(rider, "Head", Visual::Shape::Sphere, {0, 2.72f, -0.02f}, {0.32f, 0.32f, 0.32f}, skin);
  Part(rider, "Helmet", Visual::Shape::Cone, {0, 2.98f, -0.02f}, {0.36f, 0.32f, 0.36f}, steel);
  Part(rider, "Sword", Visual::Shape::Box, {0.36f, 2.2f, 0.45f}, {0.07f, 0.07f, 1.1f}, steel,
       {-10, 0, 0});
  Part(rider, "Shield", Visual::Shape::Cylinder, {-0.36f, 2.1f, 0.05f}, {0.55f, 0.06f, 0.55f},
       {0.70f, 0.15f, 0.12f, 1}, {0, 0, 90});
}

void HeroBuilder::BuildGuideArrow(SceneObject& root, PlayerController& hero) {
  SceneObject& pivot = Child(root, "Targeter", {0, 0.05f, 0});
  SceneObject& arrow = Child(pivot, "Arrow", {0, 1, 1});
  // The cone's point (+Y) turned to the pivot's forward.
  SceneObject& tip = Child(arrow, "Tip", {0, 0, 0}, {90, 0, 0});
  Visual& look = tip.AddComponent<Visual>(Visual::Shape::Cone, glm::vec3(0.45f, 0.8f, 0.2f),
                                          hero.progressColor);
  look.castsShadow = false;
  hero.targeterContainer = pivot;
  hero.targeterArrow = arrow;
  hero.targeterRenderer = look;
}

void HeroBuilder::BuildHitPointBar(SceneObject& root, PlayerController& hero) {
  SceneObject& bar = Child(root, "HitPointBar", {0, 3.7f, 0});
  auto& canvas = bar.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::WorldSpace);
  canvas.SetWorldUnitsPerUnit(0.01f);
  bar.AddComponent<engine::UiRect>().SetSizeDelta({160, 22});
  bar.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect,
                                    Color{0.1f, 0.1f, 0.1f, 0.8f});
  auto& slider = bar.AddComponent<engine::UiSlider>();
  SceneObject& fill = Child(bar, "Fill");
  auto& fillRect = fill.AddComponent<engine::UiRect>();
  fillRect.Stretch(3);
  fill.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect,
                                     Color{0.85f, 0.15f, 0.12f, 1});
  slider.SetRange(0, 1);
  slider.SetFillRect(&fillRect);
  slider.SetValueWithoutNotify(1);
  hero.playerUI = bar;
  hero.hpSlider = slider;
}

void HeroBuilder::BuildHero(SceneObject& root, Common::GameSession& session,
                            const UserInterface::TutorialStorage& tutorial,
                            const Settings& settings, Parts& parts) {
  root.SetTag(std::string(Common::Tags::Player));
  auto& mover = root.AddComponent<engine::CharacterMover>(settings.moverRadius);
  auto& hero = root.AddComponent<PlayerController>();
  hero.dependencyContainerSO = &session.Dependencies();
  hero.playerStorageSO = &session.Players();
  hero.tutorialStorageSO = &tutorial;
  hero.characterController = mover;
  hero.speedFactor = settings.speed;
  hero.rotationFactor = settings.turnRate;

  SceneObject& body = Child(root, "Body");
  hero.playerBody = body;
  SceneObject& horse = Child(body, "Horse");
  BuildHorse(horse);
  SceneObject& rider = Child(body, "Rider");
  BuildRider(rider);
  if (settings.horseAnimation) {
    hero.horseAnimatorController = horse.AddComponent<engine::Animator>(settings.horseAnimation);
  }
  if (settings.riderAnimation) {
    auto& animator = rider.AddComponent<engine::Animator>(settings.riderAnimation);
    hero.playerAnimatorController = animator;
    rider.AddComponent<HeroAnimatorController>().animator = animator;
  }
  hero.resPoint = Child(root, "ResPoint", {0, 2.3f, 0});
  BuildGuideArrow(root, hero);
  BuildHitPointBar(root, hero);
  parts.hero = &hero;
}

void HeroBuilder::BuildCameraRig(SceneObject& root, Common::GameSession& session,
                                 const Settings& settings, Parts& parts) {
  const glm::quat view = engine::MathUtil::Euler(settings.cameraAngles);
  const glm::vec3 offset = view * glm::vec3(0, 0, -settings.cameraDistance);
  SceneObject& main = Child(root, "Main camera", offset, settings.cameraAngles);
  auto& camera = main.AddComponent<engine::Camera>();
  camera.farClip = settings.cameraDistance * 4;
  main.AddComponent<engine::CameraBrain>().blendTime = settings.cameraBlendTime;
  // Far ahead along the view: a bar that turns to look at it faces the way the camera looks.
  SceneObject& anchor = Child(main, "World UI target", {0, 0, 1000});

  auto makeVirtual = [&](const char* name, int priority) -> engine::VirtualCamera& {
    auto& vcam =
        Child(root, name, offset, settings.cameraAngles).AddComponent<engine::VirtualCamera>();
    vcam.priority = priority;
    vcam.followOffset = offset;
    vcam.orthographicSize = camera.orthographicSize;
    return vcam;
  };
  auto& heroCamera = makeVirtual("Hero camera", kHeroCameraPriority);
  heroCamera.damping = 0.15f;
  auto& areaCamera = makeVirtual("Area camera", kAreaCameraPriority);

  auto& controller = root.AddComponent<Environment::CameraController>();
  controller.dependencyContainerSO = &session.Dependencies();
  controller.mainCamera = camera;
  controller.worldUITarget = anchor;
  controller.playerCamera = heroCamera;
  controller.areaCamera = areaCamera;
  parts.camera = &camera;
  parts.cameraController = &controller;
  parts.videoMaker = &root.AddComponent<Environment::VideoMaker>();
}

HeroBuilder::Settings HeroBuilder::DefaultSettings(const std::string& assetFolder) {
  Settings settings;
  if (!assetFolder.empty()) {
    settings.horseAnimation =
        engine::AnimatorControllerLoader::Load(assetFolder + "/anim/horse.json");
    settings.riderAnimation =
        engine::AnimatorControllerLoader::Load(assetFolder + "/anim/hero_rider.json");
  }
  return settings;
}

HeroBuilder::Parts HeroBuilder::Build(engine::Scene& scene, Common::GameSession& session,
                                      const UserInterface::TutorialStorage& tutorial,
                                      const Settings& settings) {
  Parts parts;
  scene.Build("Camera rig",
              [&](SceneObject& root) { BuildCameraRig(root, session, settings, parts); });
  scene.Build("Walkable island", [&](SceneObject& root) {
    parts.walkableIsland = &root.AddComponent<WalkableIsland>();
    parts.walkableIsland->dependencyContainerSO = &session.Dependencies();
  });
  scene.Build("Joystick",
              [&](SceneObject& root) { parts.joystick = &root.AddComponent<FloatingJoystick>(); });
  session.Dependencies().SetJoystick(&parts.joystick->Owner());
  scene.Build("Hero",
              [&](SceneObject& root) { BuildHero(root, session, tutorial, settings, parts); });
  return parts;
}

}  // namespace PlayerCode
