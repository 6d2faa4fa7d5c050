/*
 * Folds the running game into one 64-bit number and keeps one for each invasion that ends. The
 * constructor subscribes to that event, the handler appends a day with its hash, and the
 * destructor unsubscribes. All parts feed one running value, so the order of the mixing and of the
 * scene's objects is part of the result: changing either makes existing recordings disagree.
 */
#include "app/headless/DayHasher.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <glm/vec3.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/DependencyContainer.h"
#include "game/core/SaveGameWriter.h"
#include "game/defence/CastleController.h"
#include "game/enemy/EnemyController.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/production/WorkManController.h"
#include "game/session/GameSession.h"

namespace {

constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

// The hash is carried from call to call, so two calls give the same as one call over the joined
// bytes. The product wraps at 64 bits, as unsigned arithmetic does.
void Mix(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash = (hash ^ bytes[i]) * kPrime;
  }
}

void MixUnit(uint64_t& hash, glm::vec3 at, int hp) {
  const float xyz[3] = {at.x, at.y, at.z};
  Mix(hash, xyz, sizeof xyz);
  Mix(hash, &hp, sizeof hp);
}

// Every active component of a kind, in the scene's own order (roots, then depth first).
template <typename T>
void Collect(const engine::Scene& scene, std::vector<T*>& found) {
  found.clear();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    scene.Root(i).GetComponentsInChildren<T>(found);
  }
}

}  // namespace

DayHasher::DayHasher(engine::Scene& scene, Common::GameSession& session)
    : scene_(scene), session_(session) {
  Common::GameManager::FinishInvasionAction.Subscribe<&DayHasher::InvasionEnds>(
      this, engine::HandlerRank::WatchBefore);
}

DayHasher::~DayHasher() {
  Common::GameManager::FinishInvasionAction.Unsubscribe<&DayHasher::InvasionEnds>(this);
}

uint64_t DayHasher::Hash() {
  uint64_t hash = kOffset;
  Common::SaveGameWriter::WriteTo(session_.Players().ConcretePlayer(), saveText_);
  Mix(hash, saveText_.data(), saveText_.size());
  const Common::DependencyContainer& links = session_.Dependencies();
  // A missing hero or castle adds nothing to the hash, not even a zero.
  if (const PlayerCode::PlayerController* hero = links.GetPlayerController()) {
    MixUnit(hash, hero->Owner().Position(), hero->CurrentHP());
  }
  if (const Castle::CastleController* castle = links.GetCastleController()) {
    MixUnit(hash, castle->Owner().Position(), castle->CastleHPInfo());
  }
  std::vector<Enemy::EnemyController*> enemies;
  Collect(scene_, enemies);
  for (const Enemy::EnemyController* enemy : enemies) {
    MixUnit(hash, enemy->Owner().Position(), enemy->CurrentHP());
  }
  std::vector<Factory::WorkManController*> workmen;
  Collect(scene_, workmen);
  for (const Factory::WorkManController* workman : workmen) {
    // The 0 fills the place of the hit points, which are not read for a workman.
    MixUnit(hash, workman->Owner().Position(), 0);
  }
  return hash;
}

void DayHasher::InvasionEnds() {
  days_.push_back({session_.Players().ConcretePlayer().SurvivalDays(), Hash()});
}

std::string DayHasher::Line(const Day& day) {
  // The longest line fits: 4 characters for "day ", 11 for the number, 6 for " hash " and 16 hex
  // digits, with the final zero 38 bytes.
  char line[64];
  std::snprintf(line, sizeof line, "day %d hash %016" PRIx64, day.day, day.hash);
  return line;
}
