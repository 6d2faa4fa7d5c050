#include "game/session/EffectsBuilder.h"

#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "game/effects/AudioSourceObject.h"
#include "game/effects/SoundManager.h"
#include "game/effects/VibrationLink.h"
#include "game/session/GameAssets.h"

namespace Common {
namespace {

void BuildSound(engine::Scene& scene, const GameAssets& assets,
                const engine::PlatformServices& services) {
  scene.Templates().Add(EffectsBuilder::kAudioSourceTemplate, [](engine::SceneObject& root) {
    root.AddComponent<SoundManagerCode::AudioSourceObject>();
  });
  scene.Build("SoundManager", [&](engine::SceneObject& root) {
    auto& manager = root.AddComponent<SoundManagerCode::SoundManager>();
    manager.soundStorageSO = &assets.sounds;
    manager.audioSourceTemplate = EffectsBuilder::kAudioSourceTemplate;
    manager.audioParent = scene.CreateObject("AudioSources", &root);
    manager.audioOutput = services.audio;
    const SoundsStorage::Positional& positional = assets.sounds.GetPositional();
    manager.spatial = {positional.minDistance, positional.maxDistance};
  });
}

}  // namespace

void EffectsBuilder::Build(engine::Scene& scene, const GameAssets& assets,
                           const engine::PlatformServices& services) {
  BuildSound(scene, assets, services);
  scene.Build("Vibration", [&](engine::SceneObject& root) {
    root.AddComponent<Effects::VibrationLink>(services.vibration);
  });
}

}  // namespace Common
