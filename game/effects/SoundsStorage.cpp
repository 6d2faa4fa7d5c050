/*
 * Loads the sound catalogue and answers lookups by type. Read gathers the records in a local list
 * first, then builds the storage from it and fills in the optional distances, whose defaults stay
 * where the file gives none.
 */
#include "game/effects/SoundsStorage.h"

#include "game/core/AssetReader.h"
#include "game/effects/SoundTypeNames.h"

using Common::AssetReader;
using Common::Need;
using SoundManagerCode::SoundType;
namespace Names = Common::EnumNames;

const SomeSound* SoundsStorage::GetConcreteSound(SoundType soundType) const {
  for (const SomeSound& sound : someSounds_) {
    if (sound.soundType == soundType) {
      return &sound;
    }
  }
  return nullptr;
}

SoundsStorage SoundsStorage::Read(AssetReader& file) {
  std::vector<SomeSound> sounds;
  file.List("Sounds", Need::Required, "soundType", [&](AssetReader& entry, std::size_t) {
    SomeSound sound;
    // The None test runs only when Enum succeeds, so a failed read does not get this second
    // message.
    if (entry.Enum("soundType", sound.soundType, Names::kSoundType, Need::Required) &&
        sound.soundType == SoundType::None) {
      entry.FieldProblem("soundType", "must name a sound, not \"None\"");
    }
    entry.Float("soundVolume", sound.soundVolume, Need::Optional, 0.0f, 1.0f);
    entry.AssetPathList("audioClip", sound.audioClip, Need::Required);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
      // The first record of a type is kept and a later one is reported and dropped.
      if (sounds[i].soundType == sound.soundType) {
        entry.Duplicate(Names::NameOf(Names::kSoundType, sound.soundType), i);
        return;
      }
    }
    sounds.push_back(std::move(sound));
  });
  SoundsStorage storage(std::move(sounds));
  file.Object("Positional", Need::Optional, [&](AssetReader& object) {
    Positional& p = storage.positional_;
    object.Float("minDistance", p.minDistance, Need::Optional, 0.0f, 1000.0f);
    object.Float("maxDistance", p.maxDistance, Need::Optional, 0.1f, 1000.0f);
    // Tested even when one distance is given: minDistance 30 alone meets the default maxDistance
    // 25 and is reported. Equal distances are reported too.
    if (!(p.maxDistance > p.minDistance)) {
      object.FieldProblem("maxDistance", "must be greater than minDistance");
    }
  });
  return storage;
}
