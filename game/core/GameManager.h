#pragma once

#include "core/Channel.h"
#include "scene/Component.h"

namespace Common {

// Starts the game, owns the lifecycle channels and saves the game when the application pauses
// or quits.
class GameManager : public engine::Component {
 public:
  // Lifecycle channels, all without arguments.
  static inline engine::Channel<> GameStartAction;
  static inline engine::Channel<> PlayerLoadedAction;
  static inline engine::Channel<> LevelPrepareAction;
  static inline engine::Channel<> LevelReadyAction;
  static inline engine::Channel<> LevelStartAction;
  static inline engine::Channel<> PreparePeriodAction;
  static inline engine::Channel<> StartPeriodAction;
  static inline engine::Channel<> StartTutorialAction;
  static inline engine::Channel<> StartInvasionAction;
  static inline engine::Channel<> FinishInvasionAction;
  static inline engine::Channel<> GameFallAction;
  static inline engine::Channel<> LoadingWorldError;
  static inline engine::Channel<> NeedShowPromoAction;
  static inline engine::Channel<> PromoShowAction;
  static inline engine::Channel<> FatalError;
  static inline engine::Channel<> RewardedVideLoadingAction;
};

}  // namespace Common
