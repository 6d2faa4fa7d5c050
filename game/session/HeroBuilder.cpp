/*
 * Builds the camera rig, the walkable island, the joystick and the hero, and returns pointers to
 * their main components in Parts. Settings carries the hero's design by pointer and the animation
 * controllers, which may be absent: the hero is then made of the same shapes but gets no
 * animators. The private steps fill one shared Parts object through references, and the joystick
 * is registered with the session before the hero is built.
 */
#include "game/session/HeroBuilder.h"

#include <string>
#include <vector>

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
#include "game/core/ShapeLook.h"
#include "game/core/Tags.h"
#include "game/player/FloatingJoystick.h"
#include "game/player/HeroAnimatorController.h"
#include "game/player/HeroDesign.h"
#include "game/player/PlayerController.h"
#include "game/session/GameSession.h"
#include "game/world/CameraController.h"
#include "game/world/VideoMaker.h"
#include "game/world/WalkableIsland.h"

namespace PlayerCode {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Visual;

// When the rig is made, the hero camera outranks the area camera, 20 to 10.
constexpr int kHeroCameraPriority = 20;
constexpr int kAreaCameraPriority = 10;

SceneObject& Child(SceneObject& parent, const std::string& name, const glm::vec3& at = {0, 0, 0},
                   const glm::vec3& angles = {0, 0, 0}) {
  SceneObject& child = parent.GetScene().CreateObject(name, &parent);
  child.SetLocalPosition(at);
  child.SetLocalRotation(engine::MathUtil::Euler(angles));
  return child;
}

}  // namespace

// Nests three objects so that turning the pivot swings the arrow around the hero. The arrow stands
// one unit up and one ahead of the pivot, and the tip below it carries the design's own position
// and angles, which leaves the arrow's transform free of them.
void HeroBuilder::BuildGuideArrow(SceneObject& root, const HeroDesign& design,
                                  PlayerController& hero) {
  SceneObject& pivot = Child(root, "Targeter", {0, 0.05f, 0});
  SceneObject& arrow = Child(pivot, "Arrow", {0, 1, 1});
  const Common::ShapeLook& shape = design.arrow;
  SceneObject& tip = Child(arrow, "Tip", shape.position, shape.angles);
  // Takes the colour from the hero component, so the design must have been applied to it before
  // this runs.
  Visual& look = tip.AddComponent<Visual>(shape.shape, shape.size, hero.progressColor);
  look.castsShadow = false;
  hero.targeterContainer = pivot;
  hero.targeterArrow = arrow;
  hero.targeterRenderer = look;
}

void HeroBuilder::BuildHitPointBar(SceneObject& root, const HeroDesign& design,
                                   PlayerController& hero) {
  const HeroDesign::HitPointBar& looks = design.hitPointBar;
  SceneObject& bar = Child(root, "HitPointBar", {0, looks.height, 0});
  auto& canvas = bar.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::WorldSpace);
  // Converts the bar's layout units to world units: a width of 100 at 0.01 per unit is 1 unit wide
  // in the world.
  canvas.SetWorldUnitsPerUnit(looks.worldUnitsPerUnit);
  bar.AddComponent<engine::UiRect>().SetSizeDelta(looks.size);
  bar.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, looks.background);
  auto& slider = bar.AddComponent<engine::UiSlider>();
  SceneObject& fill = Child(bar, "Fill");
  auto& fillRect = fill.AddComponent<engine::UiRect>();
  fillRect.Stretch(looks.fillInset);
  fill.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, looks.fill);
  // The range and the fill rect are set before the value, so the value 1 falls on the upper end
  // and the bar starts full. It is set without notice, as nothing has changed for a listener yet.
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
  const HeroDesign& design = *settings.design;
  // The same radius goes into the tiles' contact rings in GameScene, so the rings fit the hero's
  // real reach.
  auto& mover = root.AddComponent<engine::CharacterMover>(design.moverRadius);
  auto& hero = root.AddComponent<PlayerController>();
  hero.dependencyContainerSO = &session.Dependencies();
  hero.playerStorageSO = &session.Players();
  hero.tutorialStorageSO = &tutorial;
  hero.characterController = mover;
  // Must come before the guide arrow is built, which reads its colour from `hero`.
  design.Apply(hero);

  SceneObject& body = Child(root, "Body");
  hero.playerBody = body;
  SceneObject& horse = Child(body, "Horse");
  Common::ShapeLook::BuildParts(horse, design.horse, 1, design.rim);
  SceneObject& rider = Child(body, "Rider");
  Common::ShapeLook::BuildParts(rider, design.rider, 1, design.rim);
  // Horse and rider are animated independently, so either controller may be missing without
  // affecting the other.
  if (settings.horseAnimation) {
    hero.horseAnimatorController = horse.AddComponent<engine::Animator>(settings.horseAnimation);
  }
  if (settings.riderAnimation) {
    auto& animator = rider.AddComponent<engine::Animator>(settings.riderAnimation);
    hero.playerAnimatorController = animator;
    // Only the rider gets this extra component; it drives the animator added just above, so it is
    // made only when there is one.
    rider.AddComponent<HeroAnimatorController>().animator = animator;
  }
  hero.resPoint = Child(root, "ResPoint", {0, design.resPointHeight, 0});
  BuildGuideArrow(root, design, hero);
  BuildHitPointBar(root, design, hero);
  parts.hero = &hero;
}

void HeroBuilder::BuildCameraRig(SceneObject& root, Common::GameSession& session,
                                 const Settings& settings, Parts& parts) {
  const HeroDesign::CameraRig& rig = settings.design->camera;
  const glm::quat view = engine::MathUtil::Euler(rig.angles);
  // Steps back from the target along the view direction. With a pitch of 45 degrees and a distance
  // of 10 the offset is about (0, 7.07, -7.07): above and behind, with the target in the middle of
  // the view.
  const glm::vec3 offset = view * glm::vec3(0, 0, -rig.distance);
  SceneObject& main = Child(root, "Main camera", offset, rig.angles);
  auto& camera = main.AddComponent<engine::Camera>();
  // Grows with the distance, so a camera set farther away does not cut off the ground: at a
  // distance of 10 it sees up to 40.
  camera.farClip = rig.distance * 4;
  camera.leastHalfWidth = rig.leastHalfWidth;
  main.AddComponent<engine::CameraBrain>().blendTime = rig.blendTime;
  // Far ahead along the view: a bar that turns to look at it faces the way the camera looks.
  SceneObject& anchor = Child(main, "World UI target", {0, 0, 1000});

  // Both virtual cameras copy the main camera's offset, angles and orthographic size, so they
  // start from the same picture. This has to follow the creation of `camera`, whose size is read
  // here.
  auto makeVirtual = [&](const char* name, int priority) -> engine::VirtualCamera& {
    auto& vcam = Child(root, name, offset, rig.angles).AddComponent<engine::VirtualCamera>();
    vcam.priority = priority;
    vcam.followOffset = offset;
    vcam.orthographicSize = camera.orthographicSize;
    return vcam;
  };
  auto& heroCamera = makeVirtual("Hero camera", kHeroCameraPriority);
  // Set for the hero camera alone; the area camera keeps its component's default damping.
  heroCamera.damping = rig.heroDamping;
  auto& areaCamera = makeVirtual("Area camera", kAreaCameraPriority);

  auto& controller = root.AddComponent<Environment::CameraController>();
  controller.dependencyContainerSO = &session.Dependencies();
  controller.mainCamera = camera;
  controller.worldUITarget = anchor;
  controller.playerCamera = heroCamera;
  controller.areaCamera = areaCamera;
  controller.periodCamSize = rig.periodSize;
  controller.invasionCamSize = rig.invasionSize;
  parts.camera = &camera;
  parts.cameraController = &controller;
  parts.videoMaker = &root.AddComponent<Environment::VideoMaker>();
}

// Keeps the address of `design`, so the design must outlive the returned settings and must not be
// a temporary. An empty folder name leaves both animations unset.
HeroBuilder::Settings HeroBuilder::DefaultSettings(const std::string& assetFolder,
                                                   const HeroDesign& design) {
  Settings settings;
  settings.design = &design;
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
  // The lambdas write into the local `parts` by reference, which relies on each Build call running
  // its lambda before it returns.
  scene.Build("Camera rig",
              [&](SceneObject& root) { BuildCameraRig(root, session, settings, parts); });
  scene.Build("Walkable island", [&](SceneObject& root) {
    parts.walkableIsland = &root.AddComponent<Environment::WalkableIsland>();
    parts.walkableIsland->dependencyContainerSO = &session.Dependencies();
  });
  scene.Build("Joystick",
              [&](SceneObject& root) { parts.joystick = &root.AddComponent<FloatingJoystick>(); });
  // The joystick's pointer is set by the lambda just above, so this line cannot go before it.
  // Registering it ahead of the hero lets the hero find it from its first moment.
  session.Dependencies().SetJoystick(&parts.joystick->Owner());
  scene.Build("Hero",
              [&](SceneObject& root) { BuildHero(root, session, tutorial, settings, parts); });
  return parts;
}

}  // namespace PlayerCode
