#pragma once

#include <cstdint>
#include <cstdio>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/headless/ReportLog.h"
#include "engine/scene/Ref.h"
#include "game/core/ResourceType.h"
#include "game/effects/ParticleType.h"

namespace engine {
class JoystickInput;
class Scene;
class SceneObject;
class UiEventSystem;
}  // namespace engine
namespace Common {
class GameSession;
}
namespace Environment {
class HexController;
class WorldController;
}  // namespace Environment
namespace UserInterface {
class TutorialStorage;
}
namespace Castle {
class UpgradeBar;
}
namespace Factory {
class FactoryController;
}
namespace Market {
class MarketController;
}
namespace ResourcesCode {
class RewardCoinObject;
}

// A player for `hexhold --autoplay`: it looks at the game as a player looks at the screen (the
// tiles, the buildings, their stock and prices, the enemies) and plays only through what a
// player has, the stick and taps on named buttons. It follows the tutorial, then in each period
// upgrades what it can afford (castle first, then towers, then factories), buys the cheapest
// tile it can pay for, collects the fullest factory's stock and sells it at the market; in an
// invasion it rides at the enemy nearest the castle. Reward coins are picked up when there are.
//
// Feed() runs once a frame before the scene steps. With `verbose` it prints one line per
// decision; Summary() prints what the run came to.
class AutoPlayer {
 public:
  struct Totals {
    int coinsEarned = 0;
    int coinsSpent = 0;
    int heroKills = 0;
    int gunKills = 0;
    int falls = 0;
    int mostDays = 0;  // the most days a game of this run survived
  };

  AutoPlayer(engine::Scene& scene, Common::GameSession& session,
             const UserInterface::TutorialStorage& tutorial, uint64_t seed, bool verbose,
             std::FILE* out = stdout);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Upgrades are never bought (a measure of what they are worth).
  void SetNoUpgrades(bool none) { noUpgrades_ = none; }

  void Feed(engine::JoystickInput& input, engine::UiEventSystem& ui);
  // Writes the summary line and returns it.
  std::string Summary();

  const Totals& GetTotals() const { return totals_; }
  const std::string& Lines() const { return log_.Lines(); }
  int Day() const;
  int OpenTiles() const;
  int TileCount() const;
  // The summed levels of the open buildings of a kind (Environment::HexType).
  int Levels(int hexType) const;

 private:
  enum class Goal { Idle, Tutorial, Upgrade, BuyTile, Collect, Sell, Coins, Fight };
  struct Choice {
    Goal goal = Goal::Idle;
    glm::vec3 at{0};
    const void* thing = nullptr;   // what is aimed at, to tell a new decision from the last
    const char* button = nullptr;  // pressed once there
    float reach = 0.4f;            // near enough at this distance
    std::string what;
  };

  Choice Decide() const;
  bool ChooseTutorial(const Environment::WorldController& world, Choice& out) const;
  bool ChooseUpgrade(const Environment::WorldController& world, Choice& out) const;
  bool ChooseTile(const Environment::WorldController& world, Choice& out) const;
  bool ChooseCollect(Choice& out, int atLeast) const;
  bool ChooseSell(Choice& out) const;
  bool ChooseCoins(Choice& out) const;
  bool ChooseFight(const Environment::WorldController& world, Choice& out) const;
  bool BarChoice(const Castle::UpgradeBar* bar, const char* button, const std::string& what,
                 Choice& out) const;
  glm::vec2 StickToward(glm::vec3 point) const;
  glm::vec2 Steer();
  void Press(engine::UiEventSystem& ui);
  bool Blocked(const void* bar) const;
  int Coins() const;
  int Goods() const;
  glm::vec3 HeroPosition() const;
  glm::vec3 CastlePosition() const;
  double Now() const;
  void Note(const std::string& text);
  void TakeLists();

  void CoinsChanged(Common::ResourceType type, int total);
  void LevelStart();
  void PeriodStart();
  void Fall();
  void AttackBegins();
  void AttackEnds();
  void ParticleRaised(glm::vec3 at, Effects::ParticleType type);

  engine::Scene& scene_;
  // Every factory, market and reward coin of the scene, shown or not, in the order a search of
  // the whole scene meets them. They are made with the island and the coins' pool, never later;
  // the lists are taken again at each level and period start all the same.
  std::vector<engine::Ref<Factory::FactoryController>> factories_;
  std::vector<engine::Ref<Market::MarketController>> markets_;
  std::vector<engine::Ref<ResourcesCode::RewardCoinObject>> coins_;
  Common::GameSession& session_;
  const UserInterface::TutorialStorage& tutorial_;
  bool verbose_;
  bool noUpgrades_ = false;
  ReportLog log_;
  std::minstd_rand random_;
  Totals totals_;
  Choice choice_;
  double nextDecision_ = 0;
  double nextPress_ = 0;
  double arrived_ = -1;  // when the hero reached the present goal; < 0 not yet
  int knownCoins_ = 0;
  bool counting_ = false;  // coins are counted from a level start to a fall
  bool inHeroAttack_ = false;
  // Bars whose button did not take (the castle too low): left alone until the next period.
  static constexpr int kMaxBlocked = 64;
  const void* blocked_[kMaxBlocked] = {};
  int blockedCount_ = 0;
  // Getting unstuck: where the hero was, since when he has not moved on, and a way round.
  glm::vec3 lastPlace_{0};
  double stillSince_ = 0;
  double detourUntil_ = 0;
  glm::vec2 detour_{0};
};
