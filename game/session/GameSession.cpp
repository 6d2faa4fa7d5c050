/*
 * Keeps the scene it was made for and passes it to Metrica with the sink.
 */
#include "game/session/GameSession.h"

#include "game/ads/Metrica.h"

namespace Common {

GameSession::GameSession(engine::Scene& scene) : scene_(scene) {}

void GameSession::UseAnalytics(engine::AnalyticsSink* sink) {
  Service::Metrica::SetSink(scene_, sink);
}

}  // namespace Common
