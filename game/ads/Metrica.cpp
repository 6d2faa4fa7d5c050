/*
 * Builds analytics events from game values and passes them to the sink registered for the active
 * scene. Each event method stops early without a sink; otherwise it turns its arguments into text,
 * through the Name tables for most enumerations, and goes through Send, which reports the event
 * and flushes if asked. The sink pointer lives in a per-scene slot, so there is no state in the
 * class itself.
 */
#include "game/ads/Metrica.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/scene/PerScene.h"

namespace Service {
namespace {

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The name at an enumeration's value, "unknown" for a value outside the table.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
  // The range is checked before indexing: with the two ADSType names, 1 gives "Rewarded", while 2
  // or -1 gives "unknown".
  return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)]
                                                      : std::string_view("unknown");
}

void Send(std::string_view event, const engine::AnalyticsSink::Parameters& parameters, bool flush) {
  engine::AnalyticsSink* sink = Metrica::Sink();
  if (sink == nullptr) {
    return;
  }
  // Reporting comes before the flush, so that the event just made is part of what is sent.
  sink->ReportEvent(event, parameters);
  if (flush) {
    sink->SendEventsBuffer();
  }
}

}  // namespace

void Metrica::SetSink(engine::AnalyticsSink* sink) {
  engine::PerScene<engine::AnalyticsSink*>::Active() = sink;
}

void Metrica::SetSink(engine::Scene& scene, engine::AnalyticsSink* sink) {
  engine::PerScene<engine::AnalyticsSink*>::Of(scene) = sink;
}

engine::AnalyticsSink* Metrica::Sink() {
  return engine::PerScene<engine::AnalyticsSink*>::Active();
}

// This table and those below are indexed by the enumerator's value, so their order must follow the
// enumeration. An enumerator added at the end without a name here is reported as "unknown"; one
// inserted earlier shifts the names after it.
std::string_view Metrica::Name(Common::GameMode mode) {
  static constexpr std::array<std::string_view, 3> kNames{"None", "Normal", "Tutorial"};
  return NameAt(kNames, static_cast<int>(mode));
}

std::string_view Metrica::Name(ADSType type) {
  static constexpr std::array<std::string_view, 2> kNames{"Interstitial", "Rewarded"};
  return NameAt(kNames, static_cast<int>(type));
}

std::string_view Metrica::Name(PlacementType placement) {
  static constexpr std::array<std::string_view, 9> kNames{"None",
                                                          "Int_on_level_complite",
                                                          "Rwd_x2_money",
                                                          "Rwd_x3_money",
                                                          "Rwd_x4_money",
                                                          "Rwd_add_random_skin",
                                                          "Rwd_add_specific_hero",
                                                          "Rwd_add_ads_coin",
                                                          "Rwd_add_hero_card"};
  return NameAt(kNames, static_cast<int>(placement));
}

std::string_view Metrica::Name(ADSResult result) {
  static constexpr std::array<std::string_view, 7> kNames{
      "Success", "Not_available", "Too_early", "Cancel", "Watched", "Clicked", "Start"};
  return NameAt(kNames, static_cast<int>(result));
}

std::string_view Metrica::Name(RateUsReason reason) {
  static constexpr std::array<std::string_view, 2> kNames{"New_player", "After_pause_retry"};
  return NameAt(kNames, static_cast<int>(reason));
}

// The early return spares building the strings when nobody listens; Send checks for a null sink
// again.
void Metrica::StartLevelEvent(int levelNumber, Common::GameMode mode) {
  if (Sink() == nullptr) {
    return;
  }
  Send("level_start",
       {{"level_number", std::to_string(levelNumber)}, {"game_mode", Lower(Name(mode))}}, true);
}

// The result is the caller's own text, lower-cased but not checked against a list, and time goes
// out as the plain number given.
void Metrica::EndLevelEvent(int levelNumber, int time, std::string_view result,
                            Common::GameMode mode) {
  if (Sink() == nullptr) {
    return;
  }
  Send("level_finish",
       {{"level_number", std::to_string(levelNumber)},
        {"result", Lower(result)},
        {"time", std::to_string(time)},
        {"game_mode", Lower(Name(mode))}},
       true);
}

// The null check is essential here, because the parameter list itself calls through Sink() for the
// connection flag before Send is reached.
void Metrica::VideoEvent(std::string_view event, ADSType type, PlacementType placement,
                         ADSResult result) {
  if (Sink() == nullptr) {
    return;
  }
  Send(event,
       {{"ad_type", Lower(Name(type))},
        {"placement", Lower(Name(placement))},
        {"result", Lower(Name(result))},
        {"connection", Sink()->IsNetworkReachable()}},
       false);
}

void Metrica::VideoAdsAvailableEvent(ADSType type, PlacementType placement, ADSResult result) {
  VideoEvent("video_ads_available", type, placement, result);
}

void Metrica::VideoAdsStartedEvent(ADSType type, PlacementType placement, ADSResult result) {
  VideoEvent("video_ads_started", type, placement, result);
}

void Metrica::VideoAdsWatchEvent(ADSType type, PlacementType placement, ADSResult result) {
  VideoEvent("video_ads_watch", type, placement, result);
}

// Unlike the reason, the result is sent as its decimal value, so renumbering RateUsResult would
// change what the reported numbers mean.
void Metrica::RateUsEvent(RateUsReason reason, UserInterface::RateUsResult result) {
  if (Sink() == nullptr) {
    return;
  }
  Send("rate_us",
       {{"show_reason", Lower(Name(reason))},
        {"rate_result", std::to_string(static_cast<int>(result))}},
       false);
}

}  // namespace Service
