#pragma once

namespace engine {
class Scene;
struct PlatformServices;
}  // namespace engine

namespace Common {

struct GameAssets;

// Adds the game's feedback services to a scene: the sound manager with its pool of audio
// sources playing through the platform's audio output, the particle controller with a template
// per particle look, and the link that lends the platform's vibration to VibrationController.
class EffectsBuilder {
 public:
  static constexpr const char* kAudioSourceTemplate = "AudioSource";

  static void Build(engine::Scene& scene, const GameAssets& assets,
                    const engine::PlatformServices& services);
};

}  // namespace Common
