#pragma once

#include <string_view>

#include "engine/platform/AnalyticsSink.h"
#include "game/ads/AnalyticsTypes.h"
#include "game/core/GameMode.h"
#include "game/core/RateUsResult.h"

namespace engine {
class Scene;
}

namespace Service {

// Turns game moments into named analytics events with a small parameter map and hands them to
// the platform's analytics service. Every value is sent as lower-case text (numbers in decimal,
// enumeration values by name), except "connection", which is a flag. The two level events ask
// the service to send its buffer at once; the others stay buffered.
//
// Without a service (none set, or analytics switched off) every event is dropped.
//
// The service is the active scene's (engine::Scene::Active()): each game sends to the one it was
// built with, and a scene that goes takes its choice with it.
class Metrica {
 public:
  // The service events go to; null drops them. Not owned.
  static void SetSink(engine::AnalyticsSink* sink);
  static void SetSink(engine::Scene& scene, engine::AnalyticsSink* sink);
  static engine::AnalyticsSink* Sink();

  static void StartLevelEvent(int levelNumber, Common::GameMode mode);
  static void EndLevelEvent(int levelNumber, int time, std::string_view result,
                            Common::GameMode mode);
  static void VideoAdsAvailableEvent(ADSType type, PlacementType placement, ADSResult result);
  static void VideoAdsStartedEvent(ADSType type, PlacementType placement, ADSResult result);
  static void VideoAdsWatchEvent(ADSType type, PlacementType placement, ADSResult result);
  static void RateUsEvent(RateUsReason reason, UserInterface::RateUsResult result);

  // The names the parameters are sent as (before lower-casing).
  static std::string_view Name(Common::GameMode mode);
  static std::string_view Name(ADSType type);
  static std::string_view Name(PlacementType placement);
  static std::string_view Name(ADSResult result);
  static std::string_view Name(RateUsReason reason);

 private:
  static void VideoEvent(std::string_view event, ADSType type, PlacementType placement,
                         ADSResult result);
};

}  // namespace Service
