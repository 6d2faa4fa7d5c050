/*
 * Turns the particle file into a list of looks, one per type, and finds them by type. Each entry
 * is read in full before it is compared with the looks already kept, and the requested types are
 * checked once the list is complete. Problems are reported to the reader and reading goes on, so
 * one pass can bring up several.
 */
#include "game/effects/ParticlesStorage.h"

#include <algorithm>
#include <string>

#include "game/core/AssetReader.h"
#include "game/effects/ParticleTypeNames.h"

namespace Effects {
namespace {

using Common::AssetReader;
using Common::Need;
namespace Names = Common::EnumNames;

// A pair of numbers within [min, max]; a range ({least, most}) must not run backwards.
void ReadPair(AssetReader& entry, const char* key, glm::vec2& out, float min, float max, bool range,
              const char* wanted) {
  // The order matters only for ranges: [0.5, 0.1] is reported as a speed but accepted as a size,
  // where it means a shrinking particle.
  if (entry.Vector2(key, out, Need::Optional) &&
      (out.x < min || out.y < min || out.x > max || out.y > max || (range && out.x > out.y))) {
    entry.FieldProblem(key, wanted);
  }
}

// Colours over a particle's life, spread evenly from birth to death.
void ReadColours(AssetReader& entry, engine::Gradient& out) {
  std::vector<engine::Color> colours;
  if (!entry.ColourList("colours", colours, Need::Required)) {
    return;
  }
  // The gradient holds a limited number of keys; an empty or overlong list leaves it untouched.
  if (colours.empty() || colours.size() > engine::Gradient::kMaxKeys) {
    entry.FieldProblem("colours",
                       "needs 1 to " + std::to_string(engine::Gradient::kMaxKeys) + " colours");
    return;
  }
  std::vector<engine::Gradient::ColorKey> colourKeys;
  std::vector<engine::Gradient::AlphaKey> alphaKeys;
  // Three colours give 2 here and so the times 0, 0.5 and 1. The lower bound of 1 avoids dividing
  // zero by zero for a single colour, which lands at time 0.
  const float last = static_cast<float>(std::max<size_t>(colours.size() - 1, 1));
  for (size_t i = 0; i < colours.size(); ++i) {
    const float time = static_cast<float>(i) / last;
    colourKeys.push_back({time, colours[i]});
    alphaKeys.push_back({time, colours[i].a});
  }
  out.SetKeys(colourKeys, alphaKeys);
}

void ReadEmitter(AssetReader& entry, engine::ParticleEmitter& e) {
  entry.Int("count", e.count, Need::Required, 1, 500);
  ReadPair(entry, "lifetime", e.lifetime, 0.01f, 10.0f, true,
           "must be [shortest, longest] seconds, within 0.01 to 10");
  entry.Float("duration", e.duration, Need::Optional, 0.01f, 30.0f);
  // ParticleObject hides the system once the duration is over, so particles living longer would be
  // cut off. A lifetime of [0.5, 2] with a duration of 1.5 is reported.
  if (e.duration < e.lifetime.y) {
    entry.FieldProblem("duration", "must last at least the longest lifetime");
  }
  ReadPair(entry, "speed", e.speed, 0.0f, 100.0f, true,
           "must be [slowest, fastest] units a second, within 0 to 100");
  entry.Float("spread", e.spread, Need::Optional, 0.0f, 180.0f);
  entry.Float("radius", e.radius, Need::Optional, 0.0f, 10.0f);
  entry.Float("gravity", e.gravity, Need::Optional, -100.0f, 100.0f);
  entry.Float("drag", e.drag, Need::Optional, 0.0f, 20.0f);
  ReadPair(entry, "size", e.size, 0.0f, 10.0f, false,
           "must be [at birth, at death] in units, within 0 to 10");
  entry.Bool("additive", e.additive, Need::Optional);
  ReadColours(entry, e.colour);
}

}  // namespace

const ParticlesStorage::Look* ParticlesStorage::GetLook(ParticleType type) const {
  for (const Look& look : looks_) {
    if (look.particleType == type) {
      return &look;
    }
  }
  // A found look is returned as a pointer into the list, so it must not be used after this storage
  // is gone.
  return nullptr;
}

ParticlesStorage ParticlesStorage::Read(AssetReader& file) {
  std::vector<Look> looks;
  file.List("Particles", Need::Required, "particleType", [&](AssetReader& entry, size_t) {
    Look look;
    if (entry.Enum("particleType", look.particleType, Names::kParticleType, Need::Required) &&
        look.particleType == ParticleType::None) {
      entry.FieldProblem("particleType", "must name a particle type, not \"None\"");
    }
    ReadEmitter(entry, look.emitter);
    for (size_t i = 0; i < looks.size(); ++i) {
      if (looks[i].particleType == look.particleType) {
        // The earlier look stays and the repeated one is dropped.
        entry.Duplicate(Names::NameOf(Names::kParticleType, look.particleType), i);
        return;
      }
    }
    looks.push_back(look);
  });
  ParticlesStorage storage(std::move(looks));
  // Types outside kRequested may be left out of the file without a report.
  for (ParticleType type : kRequested) {
    if (storage.GetLook(type) == nullptr) {
      file.Problem("has no look for \"" + std::string(Names::NameOf(Names::kParticleType, type)) +
                   "\", which the game plays");
    }
  }
  return storage;
}

}  // namespace Effects
