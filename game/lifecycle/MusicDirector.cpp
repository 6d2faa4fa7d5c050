#include "game/lifecycle/MusicDirector.h"

#include "engine/scene/Ref.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"

namespace Common {

using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;

SoundType MusicDirector::ThemeOf(Moment moment) {
  switch (moment) {
    case Moment::Invasion:
      return SoundType::InvasionMelody;
    case Moment::Fall:
      return SoundType::FallMelody;
    case Moment::Day:
      break;
  }
  return SoundType::None;
}

void MusicDirector::OnEnable() {
  GameManager::StartInvasionAction.Subscribe<&MusicDirector::StartInvasionReaction>(this);
  GameManager::FinishInvasionAction.Subscribe<&MusicDirector::FinishInvasionReaction>(this);
  GameManager::GameFallAction.Subscribe<&MusicDirector::FallRection>(this);
  GameManager::PlayerLoadedAction.Subscribe<&MusicDirector::PlayerLoadedReaction>(this);
  musicWas_ = SoundManager::CanPlayMusic();
}

void MusicDirector::OnDisable() {
  GameManager::StartInvasionAction.Unsubscribe<&MusicDirector::StartInvasionReaction>(this);
  GameManager::FinishInvasionAction.Unsubscribe<&MusicDirector::FinishInvasionReaction>(this);
  GameManager::GameFallAction.Unsubscribe<&MusicDirector::FallRection>(this);
  GameManager::PlayerLoadedAction.Unsubscribe<&MusicDirector::PlayerLoadedReaction>(this);
}

void MusicDirector::StartInvasionReaction() {
  Enter(Moment::Invasion);
}

void MusicDirector::FinishInvasionReaction() {
  if (moment_ == Moment::Invasion) {
    Enter(Moment::Day);
  }
}

void MusicDirector::FallRection() {
  Enter(Moment::Fall);
}

// A new game, after a fall or at the start: the day again.
void MusicDirector::PlayerLoadedReaction() {
  Enter(Moment::Day);
}

// Switched back on, music starts again with the moment's theme (the settings ask for the
// day's melody themselves).
void MusicDirector::Update() {
  const bool music = SoundManager::CanPlayMusic();
  if (music && !musicWas_) {
    AskForTheme();
  }
  musicWas_ = music;
}

void MusicDirector::Enter(Moment moment) {
  moment_ = moment;
  AskForTheme();
}

// The theme plays while this director lives and its moment lasts; the day's melody needs no
// asking.
void MusicDirector::AskForTheme() {
  const SoundType theme = ThemeOf(moment_);
  if (theme == SoundType::None || !SoundManager::PlaySomeSoundContinuous.HasSubscribers()) {
    return;
  }
  const SoundManager::KeepPlaying whileItLasts = [self = engine::Ref<MusicDirector>(this),
                                                  moment = moment_] {
    const MusicDirector* director = self.Get();
    return director != nullptr && director->moment_ == moment;
  };
  SoundManager::PlaySomeSoundContinuous.Raise(theme, whileItLasts);
}

}  // namespace Common
