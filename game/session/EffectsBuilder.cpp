/*
 * Sets up sound, particles and vibration in a scene. Sound and particles share one pattern:
 * templates are registered under a name first, then a manager object is built that knows them by
 * that name. Vibration needs no template, only a component that is given the platform's service.
 */
#include "game/session/EffectsBuilder.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "game/effects/AudioSourceObject.h"
#include "game/effects/ParticleController.h"
#include "game/effects/ParticleTypeNames.h"
#include "game/effects/SoundManager.h"
#include "game/effects/VibrationLink.h"
#include "game/lifecycle/MusicDirector.h"
#include "game/session/GameAssets.h"

namespace Common {
namespace {

void BuildSound(engine::Scene& scene, const GameAssets& assets,
                const engine::PlatformServices& services) {
  // The template's name is the link to the manager below, which receives the same constant as
  // audioSourceTemplate.
  scene.Templates().Add(EffectsBuilder::kAudioSourceTemplate, [](engine::SceneObject& root) {
    root.AddComponent<SoundManagerCode::AudioSourceObject>();
  });
  scene.Build("SoundManager", [&](engine::SceneObject& root) {
    auto& manager = root.AddComponent<SoundManagerCode::SoundManager>();
    manager.soundStorageSO = &assets.sounds;
    manager.audioSourceTemplate = EffectsBuilder::kAudioSourceTemplate;
    // The parent for the audio sources is itself a child of the manager's object, which keeps them
    // under one node.
    manager.audioParent = scene.CreateObject("AudioSources", &root);
    manager.audioOutput = services.audio;
    const SoundsStorage::Positional& positional = assets.sounds.GetPositional();
    manager.spatial = {positional.minDistance, positional.maxDistance};
    root.AddComponent<Common::MusicDirector>();
  });
}

// One template per particle look: the effect object, and under it the particle system it shows.
void BuildParticles(engine::Scene& scene, const GameAssets& assets) {
  std::vector<Effects::ParticleController::Template> templates;
  for (const Effects::ParticlesStorage::Look& look : assets.particles.Looks()) {
    const std::string name =
        "Particle " + std::string(EnumNames::NameOf(EnumNames::kParticleType, look.particleType));
    // The look is copied into the lambda, so the template does not depend on the loop's reference
    // once the loop has moved on.
    scene.Templates().Add(name, [look](engine::SceneObject& root) {
      auto& effect = root.AddComponent<Effects::ParticleObject>();
      effect.particleType = look.particleType;
      engine::SceneObject& burst = root.GetScene().CreateObject("Effect", &root);
      effect.particleEffect = burst.AddComponent<engine::ParticleSystem>(look.emitter);
    });
    // Pairs the type with its template's name, so the controller can get from one to the other.
    templates.push_back({look.particleType, name});
  }
  scene.Build("ParticleController", [&](engine::SceneObject& root) {
    // Moves the local list into the controller, so this lambda can fill it only once.
    root.AddComponent<Effects::ParticleController>().particles = std::move(templates);
  });
}

}  // namespace

void EffectsBuilder::Build(engine::Scene& scene, const GameAssets& assets,
                           const engine::PlatformServices& services) {
  BuildSound(scene, assets, services);
  BuildParticles(scene, assets);
  scene.Build("Vibration", [&](engine::SceneObject& root) {
    root.AddComponent<Effects::VibrationLink>(services.vibration);
  });
}

}  // namespace Common
