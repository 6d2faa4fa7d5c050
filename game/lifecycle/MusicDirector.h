#pragma once

#include "engine/scene/Component.h"
#include "game/effects/SoundType.h"

namespace Common {

// Chooses the music for the moment of the game. The day's melody is asked for by the game
// manager when a game is loaded and by the settings when music is switched on, and plays for as
// long as the game runs; over it this asks for the invasion's theme while an invasion lasts and
// for the fall's from a fall until the next game starts. It asks through the sound manager's
// channel like any requester, with a condition that holds while its moment lasts, and asks again
// when music is switched back on; the sound manager lets the highest-ranked music be heard.
class MusicDirector : public engine::Component {
 public:
  enum class Moment { Day, Invasion, Fall };

  Moment Now() const { return moment_; }
  // The theme a moment asks for over the day's melody; None for the day itself.
  static SoundManagerCode::SoundType ThemeOf(Moment moment);

  void StartInvasionReaction();
  void FinishInvasionReaction();
  void FallRection();
  void PlayerLoadedReaction();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Enter(Moment moment);
  void AskForTheme();

  Moment moment_ = Moment::Day;
  bool musicWas_ = true;
};

}  // namespace Common
