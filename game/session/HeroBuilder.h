#pragma once

#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class Camera;
class Scene;
class SceneObject;
}  // namespace engine
namespace Common {
class GameSession;
}
namespace UserInterface {
class TutorialStorage;
}
namespace Environment {
class CameraController;
class VideoMaker;
class WalkableIsland;
}  // namespace Environment

namespace PlayerCode {

class FloatingJoystick;
struct HeroDesign;
class PlayerController;

// Adds the hero and what he needs to a game scene: the rider on his horse (shapes a renderer can
// draw, the guide arrow at his feet, the world-space hit-point bar), the floating joystick, the
// camera rig (main camera with its brain, the hero camera and the castle camera, the world UI
// anchor), the video maker's switches and the walkable island.
class HeroBuilder {
 public:
  // The hero's animations and his design (tuning and shapes, scene/hero.json); the design must
  // outlive the build.
  struct Settings {
    std::shared_ptr<const engine::AnimatorController> horseAnimation;
    std::shared_ptr<const engine::AnimatorController> riderAnimation;
    const HeroDesign* design = nullptr;
  };

  struct Parts {
    PlayerController* hero = nullptr;
    FloatingJoystick* joystick = nullptr;
    engine::Camera* camera = nullptr;
    Environment::CameraController* cameraController = nullptr;
    Environment::VideoMaker* videoMaker = nullptr;
    Environment::WalkableIsland* walkableIsland = nullptr;
  };

  // The defaults with the horse's and the rider's animation controllers read from
  // `<assetFolder>/anim/horse.json` and `hero_rider.json`. A file that cannot be read is reported
  // (one log line) and the hero rides without that animation. An empty folder reads nothing.
  static Settings DefaultSettings(const std::string& assetFolder, const HeroDesign& design);

  static Parts Build(engine::Scene& scene, Common::GameSession& session,
                     const UserInterface::TutorialStorage& tutorial, const Settings& settings);

 private:
  static void BuildHero(engine::SceneObject& root, Common::GameSession& session,
                        const UserInterface::TutorialStorage& tutorial, const Settings& settings,
                        Parts& parts);
  static void BuildGuideArrow(engine::SceneObject& root, const HeroDesign& design,
                              PlayerController& hero);
  static void BuildHitPointBar(engine::SceneObject& root, const HeroDesign& design,
                               PlayerController& hero);
  static void BuildCameraRig(engine::SceneObject& root, Common::GameSession& session,
                             const Settings& settings, Parts& parts);
};

}  // namespace PlayerCode
