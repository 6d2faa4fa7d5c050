#include "game/session/GameSession.h"

#include "game/ads/Metrica.h"

namespace Common {

GameSession::GameSession(engine::Scene& /*scene*/) {}

GameSession::~GameSession() {
  // The sink usually dies with the program that made this scene; never leave it behind.
  if (analytics_ != nullptr && Service::Metrica::Sink() == analytics_) {
    Service::Metrica::SetSink(nullptr);
  }
}

void GameSession::UseAnalytics(engine::AnalyticsSink* sink) {
  analytics_ = sink;
  Service::Metrica::SetSink(sink);
}

}  // namespace Common
