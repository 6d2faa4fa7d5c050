/*
 * Answers each play request with an idle effect of the wanted type from one mixed pool, making a
 * new one from the type's template when all are busy. The templates must be filled in before
 * Awake, which already creates from them.
 */
#include "game/effects/ParticleController.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/effects/ParticleTypeNames.h"

namespace Effects {

void ParticleController::Awake() {
  // Room for 40 effects: the ten made here and 30 more before the list has to grow.
  particleObjects_.reserve(kPreparedShellBursts * 4);
  for (int i = 0; i < kPreparedShellBursts; ++i) {
    Create(ParticleType::ProjectileHit);
  }
}

void ParticleController::OnEnable() {
  PlayParticleAction.Subscribe<&ParticleController::PlayParticle>(this);
}

void ParticleController::OnDisable() {
  PlayParticleAction.Unsubscribe<&ParticleController::PlayParticle>(this);
}

ParticleObject* ParticleController::Create(ParticleType type) {
  for (const Template& t : particles) {
    if (t.type != type) {
      continue;
    }
    engine::SceneObject* made = GetScene().Instantiate(t.name, &Owner());
    ParticleObject* effect = made != nullptr ? made->GetComponent<ParticleObject>() : nullptr;
    if (effect != nullptr) {
      particleObjects_.emplace_back(effect);
    }
    // The first template of the type decides: if it yields no effect, null is returned and later
    // entries are not tried.
    return effect;
  }
  // One flag serves all types, so only the first missing template is logged.
  if (!reportedMissing_) {
    reportedMissing_ = true;
    engine::Log::Error(
        "no particle effect for \"" +
        std::string(Common::EnumNames::NameOf(Common::EnumNames::kParticleType, type)) +
        "\": it is not shown");
  }
  return nullptr;
}

ParticleObject* ParticleController::TakeFree(ParticleType type) {
  for (const engine::Ref<ParticleObject>& ref : particleObjects_) {
    if (ParticleObject* effect = ref.Get();
        effect != nullptr && effect->Type() == type && !effect->IsBusy()) {
      return effect;
    }
  }
  return Create(type);
}

void ParticleController::PlayParticle(glm::vec3 position, ParticleType particleType) {
  if (particleType == ParticleType::None) {
    return;
  }
  if (ParticleObject* effect = TakeFree(particleType)) {
    // Placed before Play so that the burst starts at the requested point.
    effect->Owner().SetPosition(position);
    effect->Play();
  }
}

size_t ParticleController::BusyCount() const {
  size_t busy = 0;
  for (const engine::Ref<ParticleObject>& ref : particleObjects_) {
    busy += ref && ref->IsBusy() ? 1u : 0u;
  }
  return busy;
}

}  // namespace Effects
