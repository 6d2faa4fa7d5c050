/*
 * Plays the game by itself, turning what the scene shows into stick directions and button clicks.
 * Feed drives it: every quarter second of game time Decide looks for a goal in a fixed order of
 * priority, Steer then turns the goal's place into a stick direction, and Press clicks the goal's
 * button once the hero has stood there long enough. The goal lives in choice_, which the three
 * share along with the arrival time. Separately, handlers on the game's static actions keep the
 * run's totals, renew the lists of factories, markets and coins, and clear the list of blocked
 * bars; Summary reports the totals.
 */
#include "app/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "engine/input/JoystickInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Hex.h"
#include "game/core/HexType.h"
#include "game/defence/CastleController.h"
#include "game/defence/CastleStatusBar.h"
#include "game/defence/TurretController.h"
#include "game/defence/TurretStatusBar.h"
#include "game/effects/ParticleController.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/HeroAnimatorController.h"
#include "game/player/PlayerController.h"
#include "game/production/FactoryController.h"
#include "game/production/FactoryStatusBar.h"
#include "game/production/MarketController.h"
#include "game/production/SpecialContactPoint.h"
#include "game/resources/RewardCoinObject.h"
#include "game/session/DefenceBuilder.h"
#include "game/session/GameSession.h"
#include "game/session/ProductionBuilder.h"
#include "game/ui/TutorialStep.h"
#include "game/ui/TutorialStorage.h"
#include "game/world/HexController.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEnemy.h"

using Common::GameManager;
using Environment::HexController;
using Environment::HexState;
using Environment::HexType;

namespace {

constexpr double kDecisionEvery = 0.25;  // seconds of game time between decisions
constexpr double kPressEvery = 0.5;      // a bar's panel takes 0.3 s to open
constexpr double kStuckAfter = 1.5;      // not moved on for this long: ride round
constexpr double kDetourFor = 0.8;
constexpr int kCollectAtLeast = 4;   // a factory's stock worth the ride
constexpr int kSellAtLeast = 12;     // goods carried worth the ride to the market
constexpr float kFightReach = 1.8f;  // near enough to strike (the reach is 3, in front)
constexpr float kCoinSight = 25.0f;  // reward coins farther away are left
// A full turn in 48 parts makes steps of 7.5 degrees.
constexpr int kStickDirections = 48;

// The stick held in one of kStickDirections directions, as a player holds it: it moves when the
// way turns by more than a step, so a recording of the run keeps a line per turn, not per frame.
glm::vec2 Quantized(glm::vec2 direction) {
  // One step is about 0.131 radians. For (1, 0.1) the angle is 0.0997, or 0.76 of a step, which
  // rounds to 1 and gives (0.991, 0.131). The result has length 1 whatever the length of the
  // input, so a zero vector would come out as (1, 0); StickToward returns early to keep that from
  // happening.
  constexpr float kStep = 6.28318531f / static_cast<float>(kStickDirections);
  const float angle = std::round(std::atan2(direction.y, direction.x) / kStep) * kStep;
  return {std::cos(angle), std::sin(angle)};
}

// Distance over the ground: height is left out, so a bar or trigger placed above the hero does not
// look farther away than it is to ride.
float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Every T of the scene, shown or not, in the order a search of the whole scene meets them.
template <typename T>
void TakeAll(const engine::Scene& scene, std::vector<engine::Ref<T>>& kept) {
  std::vector<T*> found;
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    scene.Root(i).GetComponentsInChildren<T>(found, true);
  }
  // The old entries go first, so taking the lists again replaces them and never doubles them.
  kept.clear();
  for (T* item : found) {
    kept.emplace_back(item);
  }
}

// The kept ones whose object is shown, in the kept order: what a search of the whole scene for
// the shown ones finds (the bot looks between frames, when nothing waits to be destroyed).
template <typename T, typename Fn>
void ForEachShown(const std::vector<engine::Ref<T>>& kept, Fn&& fn) {
  for (const engine::Ref<T>& ref : kept) {
    // A Ref can come back null, so it is asked each time. Hidden objects stay in the list because
    // they may be shown later without the lists being taken again.
    if (const T* item = ref.Get(); item != nullptr && item->Owner().ActiveInHierarchy()) {
      fn(item);
    }
  }
}

}  // namespace

// The seed is folded into 1 to 2147483646, the states minstd_rand can be in: 0 becomes 1, and
// 2147483646 wraps round to 1 as well. The same seed therefore gives the same detour sides.
AutoPlayer::AutoPlayer(engine::Scene& scene, Common::GameSession& session,
                       const UserInterface::TutorialStorage& tutorial, uint64_t seed, bool verbose,
                       std::FILE* out)
    : scene_(scene),
      session_(session),
      tutorial_(tutorial),
      verbose_(verbose),
      log_(scene, out),
      random_(static_cast<std::minstd_rand::result_type>(seed % 2147483646u + 1)) {
  // Filled here too, so that Feed has lists to search even before the first level or period start.
  TakeLists();
  // The rank sets whether a handler here runs ahead of the game's own handlers for an action or
  // behind them. Several counts below depend on that order.
  constexpr engine::HandlerRank kBefore = engine::HandlerRank::WatchBefore;
  constexpr engine::HandlerRank kAfter = engine::HandlerRank::WatchAfter;
  Common::Player::ChangeResCountAction.Subscribe<&AutoPlayer::CoinsChanged>(this, kAfter);
  GameManager::LevelStartAction.Subscribe<&AutoPlayer::LevelStart>(this, kAfter);
  GameManager::StartPeriodAction.Subscribe<&AutoPlayer::PeriodStart>(this, kAfter);
  // Ahead of the others, so that counting stops and the day is read while the fallen game's player
  // data is still in place.
  GameManager::GameFallAction.Subscribe<&AutoPlayer::Fall>(this, kBefore);
  // The same action is watched at both ends: AttackBegins ahead of the game's handlers and
  // AttackEnds behind them. Whatever those handlers raise in between is thereby known to belong to
  // the hero's attack.
  PlayerCode::HeroAnimatorController::AttackAction.Subscribe<&AutoPlayer::AttackBegins>(this,
                                                                                        kBefore);
  PlayerCode::HeroAnimatorController::AttackAction.Subscribe<&AutoPlayer::AttackEnds>(this, kAfter);
  Effects::ParticleController::PlayParticleAction.Subscribe<&AutoPlayer::ParticleRaised>(this,
                                                                                         kBefore);
}

// The actions are static and were given `this`, so they would go on calling a destroyed object if
// a subscription were left. A new Subscribe in the constructor needs its partner here.
AutoPlayer::~AutoPlayer() {
  Common::Player::ChangeResCountAction.Unsubscribe<&AutoPlayer::CoinsChanged>(this);
  GameManager::LevelStartAction.Unsubscribe<&AutoPlayer::LevelStart>(this);
  GameManager::StartPeriodAction.Unsubscribe<&AutoPlayer::PeriodStart>(this);
  GameManager::GameFallAction.Unsubscribe<&AutoPlayer::Fall>(this);
  PlayerCode::HeroAnimatorController::AttackAction.Unsubscribe<&AutoPlayer::AttackBegins>(this);
  PlayerCode::HeroAnimatorController::AttackAction.Unsubscribe<&AutoPlayer::AttackEnds>(this);
  Effects::ParticleController::PlayParticleAction.Unsubscribe<&AutoPlayer::ParticleRaised>(this);
}

// --- what the game shows -------------------------------------------------------------------

double AutoPlayer::Now() const {
  // The one clock for every wait in this class: decisions, presses, arrival and detours are all
  // measured in game time, not real time.
  return scene_.GetTime().GameTime();
}

int AutoPlayer::Coins() const {
  return session_.Players().ConcretePlayer().GetCoinInfo();
}

// Units of every resource but coins, added together whatever their kind. Decide compares this sum
// with kSellAtLeast.
int AutoPlayer::Goods() const {
  int goods = 0;
  for (const Common::ResourceUnit& unit : session_.Players().ConcretePlayer().PlayerResources()) {
    if (unit.GetResourceType() != Common::ResourceType::Coin) {
      goods += unit.ResourceCount();
    }
  }
  return goods;
}

glm::vec3 AutoPlayer::HeroPosition() const {
  const PlayerCode::PlayerController* hero = session_.Dependencies().GetPlayerController();
  return hero != nullptr ? hero->Owner().Position() : glm::vec3(0);
}

// Without a castle the hero's own place stands in, so callers need no null check.
glm::vec3 AutoPlayer::CastlePosition() const {
  const Castle::CastleController* castle = session_.Dependencies().GetCastleController();
  return castle != nullptr ? castle->Owner().Position() : HeroPosition();
}

int AutoPlayer::Day() const {
  return session_.Players().ConcretePlayer().SurvivalDays();
}

int AutoPlayer::TileCount() const {
  const Environment::WorldController* world = session_.Dependencies().GetWorldController();
  return world != nullptr ? static_cast<int>(world->HexCount()) : 0;
}

int AutoPlayer::OpenTiles() const {
  // A negative type makes Levels add 1 per open tile instead of the tile's level.
  return Levels(-1);
}

// With `hexType` < 0 it counts the open tiles instead.
int AutoPlayer::Levels(int hexType) const {
  const Environment::WorldController* world = session_.Dependencies().GetWorldController();
  int sum = 0;
  // A missing world ends the loop at once and gives 0.
  for (size_t i = 0; world != nullptr && i < world->HexCount(); ++i) {
    const HexController* hex = world->HexAt(i);
    const Common::Hex* record = hex != nullptr ? hex->ConcreteHex().get() : nullptr;
    // Tiles that are not open count for nothing in either mode. Two open towers of levels 1 and 3
    // give 4; a third tower on a closed tile leaves it at 4.
    if (record == nullptr || record->GetHexState() != HexState::Open) {
      continue;
    }
    if (hexType < 0) {
      ++sum;
    } else if (static_cast<int>(record->GetHexType()) == hexType) {
      sum += record->GetHexLevel();
    }
  }
  return sum;
}

// Compares addresses only and looks through the first blockedCount_ entries, so resetting the
// count is enough to empty the list.
bool AutoPlayer::Blocked(const void* bar) const {
  return std::find(blocked_, blocked_ + blockedCount_, bar) != blocked_ + blockedCount_;
}

// --- choosing -------------------------------------------------------------------------------

AutoPlayer::Choice AutoPlayer::Decide() const {
  Choice c;
  const Environment::WorldController* world = session_.Dependencies().GetWorldController();
  if (world == nullptr || session_.Dependencies().GetPlayerController() == nullptr) {
    return c;
  }
  if (!session_.Players().ConcretePlayer().IsTutorialComplite()) {
    if (ChooseTutorial(*world, c)) {
      return c;
    }
    // ChooseTutorial may have written a goal and a text into `c` before it failed, so the idle
    // answer is a fresh Choice and not `c`.
    return ChooseCoins(c) ? c : Choice{};
  }
  if (world->InvasionRunning()) {
    if (ChooseFight(*world, c) || ChooseCoins(c)) {
      return c;
    }
    // The goal stays Idle and `thing` stays null, so waiting on from one decision to the next
    // counts as the same choice and is noted once.
    c.at = CastlePosition() + glm::vec3(0, 0, -4);
    c.what = "wait by the castle";
    return c;
  }
  // The first success ends the chain, and a chooser that fails here leaves `c` untouched. The two
  // sell and two collect entries set the trade-off. With 5 goods in hand and a best stock of 6 he
  // collects; with 5 goods and a best stock of 3 he sells; with no goods and a stock of 3 he
  // collects those. At 12 goods or more, selling comes before any collecting.
  if (ChooseCoins(c) || ChooseUpgrade(*world, c) || ChooseTile(*world, c) ||
      (Goods() >= kSellAtLeast && ChooseSell(c)) || ChooseCollect(c, kCollectAtLeast) ||
      (Goods() > 0 && ChooseSell(c)) || ChooseCollect(c, 1)) {
    return c;
  }
  c.at = CastlePosition() + glm::vec3(0, 0, -4);
  c.what = "wait by the castle";
  return c;
}

// The step's own place: the tile to open, the factory to collect at, the market, the bar.
bool AutoPlayer::ChooseTutorial(const Environment::WorldController& world, Choice& out) const {
  const Common::Player& player = session_.Players().ConcretePlayer();
  const auto& steps = tutorial_.GetTutorial();
  const int index = player.TutorialStep();
  // A step number outside the list means there is no step to follow; Decide then looks for coins.
  if (index < 0 || static_cast<size_t>(index) >= steps.size()) {
    return false;
  }
  const UserInterface::TutorialStep& step = steps[static_cast<size_t>(index)];
  // The step stores its tile as floating-point numbers; rounding gives the whole grid position
  // FindHex takes. There may be no such tile, so `hex` is checked for null in the cases below.
  const glm::ivec2 at(std::lround(step.GetHexPosition().x), std::lround(step.GetHexPosition().y));
  const HexController* hex = world.FindHex(at);
  // Set before a place is found, because the marked-place fallback at the end relies on both
  // fields.
  out.goal = Goal::Tutorial;
  out.what = "tutorial step " + std::to_string(index + 1);
  switch (step.GetTutorialType()) {
    case UserInterface::TutorialType::OpenHex:
      // When the tile or its zone is missing, the case breaks out to the marked place instead of
      // failing, as the other cases do.
      if (const engine::SceneObject* zone = hex != nullptr ? hex->OpenImage.Get() : nullptr) {
        out.at = zone->Position();
        out.thing = hex;
        out.what += ": open the tile";
        return true;
      }
      break;
    case UserInterface::TutorialType::CollectResource:
      // With 0 even an empty factory will do, so the hero can wait there for stock to appear.
      if (ChooseCollect(out, 0)) {
        // ChooseCollect has set its own goal and text; the goal is put back so that the choice
        // still counts as the tutorial's.
        out.goal = Goal::Tutorial;
        return true;
      }
      break;
    case UserInterface::TutorialType::SaleOfResources:
      if (ChooseSell(out)) {
        out.goal = Goal::Tutorial;
        return true;
      }
      break;
    case UserInterface::TutorialType::Upgrade:
      if (const Castle::CastleController* castle =
              hex != nullptr ? hex->castleController.Get() : nullptr;
          castle != nullptr &&
          BarChoice(castle->statusBar.Get(), Common::DefenceBuilder::kCastleButton,
                    "upgrade the castle", out)) {
        out.goal = Goal::Tutorial;
        return true;
      }
      break;
    default:
      break;
  }
  // The fallback for a step type without a case, or one whose own place could not be used.
  if (const engine::SceneObject* target = tutorial_.TutorialTarget()) {
    out.at = target->Position();
    out.thing = target;
    out.what += ": the marked place";
    return true;
  }
  return false;
}

// Fills `out` only when the bar is shown and not blocked, and leaves it alone otherwise. The price
// is not tested here; ChooseUpgrade does that before calling. `thing` is the bar itself, which is
// what Press puts on the blocked list when the button does not take.
bool AutoPlayer::BarChoice(const Castle::UpgradeBar* bar, const char* button,
                           const std::string& what, Choice& out) const {
  if (bar == nullptr || !bar->Owner().ActiveInHierarchy() || Blocked(bar)) {
    return false;
  }
  out.goal = Goal::Upgrade;
  out.at = bar->Owner().Position();
  out.thing = bar;
  out.button = button;
  out.what = what + " for " + std::to_string(bar->Price()) + " coins";
  return true;
}

// The castle first (it gates the rest), then the towers, then the factories; each only when
// its price is in hand.
bool AutoPlayer::ChooseUpgrade(const Environment::WorldController& world, Choice& out) const {
  if (noUpgrades_) {
    return false;
  }
  const int coins = Coins();
  // A missing bar or a price of 0 or less counts as nothing to buy, so neither can become the
  // cheapest offer.
  auto affordable = [&](const Castle::UpgradeBar* bar) {
    return bar != nullptr && bar->Price() > 0 && bar->Price() <= coins;
  };
  if (const Castle::CastleController* castle = session_.Dependencies().GetCastleController()) {
    if (affordable(castle->statusBar.Get()) &&
        BarChoice(castle->statusBar.Get(), Common::DefenceBuilder::kCastleButton,
                  "upgrade the castle to level " + std::to_string(castle->Level() + 1), out)) {
      return true;
    }
  }
  const Castle::UpgradeBar* best = nullptr;
  const char* button = nullptr;
  std::string what;
  for (size_t i = 0; i < world.HexCount(); ++i) {
    const HexController* hex = world.HexAt(i);
    if (hex == nullptr || hex->ConcreteHex()->GetHexState() != HexState::Open) {
      continue;
    }
    // Stays null on a tile with neither a tower nor a FactoryController, and `affordable` then
    // rejects the tile.
    const Castle::UpgradeBar* bar = nullptr;
    const char* name = nullptr;
    if (const Tower::TurretController* tower = hex->turretController.Get()) {
      bar = tower->statusBar.Get();
      name = Common::DefenceBuilder::kTowerButton;
    } else if (const auto* factory =
                   dynamic_cast<const Factory::FactoryController*>(hex->factoryController.Get())) {
      bar = factory->statusBar.Get();
      name = Common::ProductionBuilder::kFactoryButton;
    }
    if (!affordable(bar) || Blocked(bar) || !bar->Owner().ActiveInHierarchy()) {
      continue;
    }
    // These compare pointers, not text. That is enough because both names were assigned from these
    // same constants in this function.
    const bool tower = name == Common::DefenceBuilder::kTowerButton;
    const bool bestTower = button == Common::DefenceBuilder::kTowerButton;
    // A tower beats a factory at any price, and within a kind the cheaper wins. Given a factory at
    // 30, a tower at 80 and a tower at 60, all affordable, the choice moves from the first to the
    // second to the third. On equal prices the earlier tile stays.
    if (best == nullptr || (tower && !bestTower) ||
        (tower == bestTower && bar->Price() < best->Price())) {
      best = bar;
      button = name;
      what = std::string(tower ? "upgrade a tower" : "upgrade a factory") + " to level " +
             std::to_string(hex->ConcreteHex()->GetHexLevel() + 1);
    }
  }
  return best != nullptr && BarChoice(best, button, what, out);
}

// The cheapest tile on sale whose price is in hand; the nearer of equal prices.
bool AutoPlayer::ChooseTile(const Environment::WorldController& world, Choice& out) const {
  const glm::vec3 hero = HeroPosition();
  const int coins = Coins();
  const HexController* best = nullptr;
  glm::vec3 bestAt(0);
  float bestDistance = 0;
  for (size_t i = 0; i < world.HexCount(); ++i) {
    const HexController* hex = world.HexAt(i);
    const engine::SceneObject* zone = hex != nullptr ? hex->OpenImage.Get() : nullptr;
    // `zone` is null when `hex` is, so this first test also guards the uses of `hex` after it.
    if (zone == nullptr || hex->ConcreteHex()->GetHexState() != HexState::Available ||
        hex->ConcreteHex()->ZonePrice() > coins) {
      continue;
    }
    const int price = hex->ConcreteHex()->ZonePrice();
    const float distance = Flat(zone->Position(), hero);
    // With tiles at 20 coins 9 units away, 20 coins 5 units away and 35 coins 1 unit away, the
    // second is taken: price decides, and distance only breaks a tie.
    if (best == nullptr || price < best->ConcreteHex()->ZonePrice() ||
        (price == best->ConcreteHex()->ZonePrice() && distance < bestDistance)) {
      best = hex;
      bestAt = zone->Position();
      bestDistance = distance;
    }
  }
  if (best == nullptr) {
    return false;
  }
  // No button is set, so Press does nothing for this goal: the bot's part is to ride to the zone
  // and stay there.
  out.goal = Goal::BuyTile;
  out.at = bestAt;
  out.thing = best;
  const glm::ivec2 at = best->ConcreteHex()->GetHexPosition();
  out.what = "buy the tile (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") for " +
             std::to_string(best->ConcreteHex()->ZonePrice()) + " coins";
  return true;
}

// The open factory with the most stock, when it has at least `atLeast` units (0: any factory).
bool AutoPlayer::ChooseCollect(Choice& out, int atLeast) const {
  const Factory::FactoryController* best = nullptr;
  ForEachShown(factories_, [&](const Factory::FactoryController* factory) {
    if (factory->ConcreteHex() == nullptr ||
        factory->ConcreteHex()->GetHexState() != HexState::Open) {
      return;
    }
    // Only a larger stock replaces the best, so on a tie the factory earlier in the kept order
    // stays and the choice does not flicker between equals.
    if (best == nullptr || factory->Stock() > best->Stock()) {
      best = factory;
    }
  });
  if (best == nullptr || best->Stock() < atLeast) {
    return false;
  }
  out.goal = Goal::Collect;
  out.at = best->GetTakePosition();
  out.thing = best;
  out.what = "collect " + std::to_string(best->Stock()) + " units at a factory";
  return true;
}

// Picks the market whose contact trigger is nearest the hero. It does not ask whether he carries
// anything; Decide checks Goods() first, while the tutorial step goes there regardless.
bool AutoPlayer::ChooseSell(Choice& out) const {
  const glm::vec3 hero = HeroPosition();
  const Market::MarketController* best = nullptr;
  glm::vec3 bestAt(0);
  ForEachShown(markets_, [&](const Market::MarketController* market) {
    const Factory::SpecialContactPoint* trigger = market->contactTrigger.Get();
    if (trigger == nullptr || !trigger->Owner().ActiveInHierarchy()) {
      return;
    }
    const glm::vec3 spot = trigger->Owner().Position();
    // bestAt means nothing until a market has been found, so the null test has to come first.
    if (best == nullptr || Flat(spot, hero) < Flat(bestAt, hero)) {
      best = market;
      bestAt = spot;
    }
  });
  if (best == nullptr) {
    return false;
  }
  out.goal = Goal::Sell;
  out.at = bestAt;
  out.thing = best;
  out.what = "sell " + std::to_string(Goods()) + " units at the market";
  return true;
}

bool AutoPlayer::ChooseCoins(Choice& out) const {
  const glm::vec3 hero = HeroPosition();
  const ResourcesCode::RewardCoinObject* best = nullptr;
  // Starting from the sight limit makes one comparison do two jobs: a coin 25 units away or more
  // never gets in, and among the rest the nearest wins.
  float nearest = kCoinSight;
  ForEachShown(coins_, [&](const ResourcesCode::RewardCoinObject* coin) {
    if (coin->Reward() <= 0 || coin->Chasing()) {
      return;  // a chasing coin is on its way to him already
    }
    const float distance = Flat(coin->Owner().Position(), hero);
    if (distance < nearest) {
      nearest = distance;
      best = coin;
    }
  });
  if (best == nullptr) {
    return false;
  }
  out.goal = Goal::Coins;
  out.at = best->Owner().Position();
  out.thing = best;
  out.what = "pick up " + std::to_string(best->Reward()) + " coins";
  return true;
}

// The enemy nearest the castle: the one that strikes it first.
bool AutoPlayer::ChooseFight(const Environment::WorldController& world, Choice& out) const {
  // The infinite range lets an enemy at any distance from the castle be chosen.
  const Environment::WorldEnemy* enemy =
      world.GetNearestEnemy(CastlePosition(), std::numeric_limits<float>::infinity());
  if (enemy == nullptr) {
    return false;
  }
  out.goal = Goal::Fight;
  out.at = enemy->Owner().Position();
  out.thing = enemy;
  // Wider than the default 0.4, so the hero stops short of the enemy at striking distance. An
  // enemy that moves out of this range sets him riding again.
  out.reach = kFightReach;
  out.what = "fight the enemy nearest the castle";
  return true;
}

// --- acting ---------------------------------------------------------------------------------

// The stick's direction that moves the hero toward `point`: the hero turns the stick from the
// camera's frame into the world, so the wanted world direction is turned back the same way.
glm::vec2 AutoPlayer::StickToward(glm::vec3 point) const {
  const glm::vec3 hero = HeroPosition();
  const glm::vec2 want(point.x - hero.x, point.z - hero.z);
  // Already at the point: there is no direction to quantize, and the stick is let go.
  if (glm::length(want) < 1e-4f) {
    return {0, 0};
  }
  const engine::SceneObject* camera = session_.Dependencies().GetCamera();
  const glm::quat turn = camera != nullptr ? camera->Rotation() : glm::quat(1, 0, 0, 0);
  const glm::vec3 right = turn * glm::vec3(1, 0, 0);
  const glm::vec3 up = turn * glm::vec3(0, 1, 0);
  // Solves want = stick.x * right + stick.y * up on the ground plane, using the x and z parts of
  // the camera's axes. With right (1, 0), up (0, 0.5) and want (0, 2), det is 0.5 and the stick is
  // (0, 4), which Quantized turns into (0, 1).
  const float det = right.x * up.z - right.z * up.x;
  // When the two axes fall on one line over the ground, the division would blow up, so the world
  // direction is used as it is. This is also the path without a camera, since the identity
  // rotation's up axis has no ground part.
  if (std::abs(det) < 1e-4f) {
    return Quantized(want);
  }
  const glm::vec2 stick((want.x * up.z - want.y * up.x) / det,
                        (right.x * want.y - right.z * want.x) / det);
  return Quantized(stick);
}

glm::vec2 AutoPlayer::Steer() {
  const glm::vec3 hero = HeroPosition();
  const double now = Now();
  if (Flat(hero, choice_.at) <= choice_.reach) {
    // Only the first frame within reach sets the time; Press measures its wait from it.
    if (arrived_ < 0) {
      arrived_ = now;
    }
    // Standing at the goal is not being stuck, so the stuck timer is held at zero while he is
    // there.
    stillSince_ = now;
    lastPlace_ = hero;
    return {0, 0};
  }
  // Leaving the reach forgets the arrival, so a later return has to wait the full time again
  // before a press.
  arrived_ = -1;
  if (now < detourUntil_) {
    return detour_;
  }
  // Progress is measured from the last noted place, not from frame to frame, so trembling against
  // an obstacle within 0.3 units does not pass for moving on.
  if (Flat(hero, lastPlace_) > 0.3f) {
    lastPlace_ = hero;
    stillSince_ = now;
  } else if (now - stillSince_ > kStuckAfter) {
    // Ride off to one side for a moment, then try again.
    const glm::vec2 toward = StickToward(choice_.at);
    const float side = (random_() & 1u) != 0 ? 1.0f : -1.0f;
    // Turns the direction a quarter to the random side and leans it back a little to come free of
    // the obstacle. For toward (1, 0) and side 1 this is (-0.3, 1), about 107 degrees, held as
    // 105.
    detour_ = Quantized(glm::vec2(-toward.y, toward.x) * side - toward * 0.3f);
    detourUntil_ = now + kDetourFor;
    // Restarts the timer along with the detour. If the 0.8 s ride did not move him on, the next
    // detour comes about 0.7 s after this one ends, with a new random side.
    stillSince_ = now;
    return detour_;
  }
  return StickToward(choice_.at);
}

// Needs the Steer call of the same frame before it, since arrived_ is set there. The wait after
// arrival gives the bar's panel time to open; a click before that would fail and get the bar
// blocked.
void AutoPlayer::Press(engine::UiEventSystem& ui) {
  if (choice_.button == nullptr || arrived_ < 0 || Now() - arrived_ < kPressEvery ||
      Now() < nextPress_) {
    return;
  }
  nextPress_ = Now() + kPressEvery;
  // A click that lands is not yet a purchase. A purse that is smaller straight after it is taken
  // as the proof that the upgrade was paid.
  const int before = Coins();
  const bool pressed = ui.ClickByName(choice_.button);
  if (pressed && Coins() < before) {
    Note("pressed " + std::string(choice_.button) + ", paid " + std::to_string(before - Coins()));
    // Zero is in the past, so the next Feed decides again at once instead of waiting out the
    // quarter second.
    nextDecision_ = 0;
    return;
  }
  // Not on offer (the castle is too low, or the price moved): leave this bar until tomorrow.
  if (blockedCount_ < kMaxBlocked) {
    // Only BarChoice sets a button, and it sets `thing` to the bar with it, so this is the pointer
    // Blocked looks for. Once the array is full, further bars are not remembered.
    blocked_[blockedCount_++] = choice_.thing;
  }
  Note("cannot upgrade there now (" + std::string(choice_.button) + ")");
  nextDecision_ = 0;
}

void AutoPlayer::Feed(engine::JoystickInput& input, engine::UiEventSystem& ui) {
  const double now = Now();
  if (now >= nextDecision_) {
    // Set before anything else, because Press may put it back to 0 later in this same call.
    nextDecision_ = now + kDecisionEvery;
    Choice next = Decide();
    // The place and the text are not compared: an enemy moves and a stock grows while the goal
    // stays the same, and neither should restart the arrival wait.
    const bool changed = next.goal != choice_.goal || next.thing != choice_.thing;
    if (changed) {
      arrived_ = -1;
      if (next.goal != Goal::Fight && next.goal != Goal::Coins) {
        Note(next.what);
      }
    }
    // Replaced even when the goal is unchanged, so that the place follows a moving target.
    choice_ = std::move(next);
  }
  input.SetAxis(Steer());
  Press(ui);
}

void AutoPlayer::Note(const std::string& text) {
  if (verbose_) {
    log_.Stamped("bot: " + text + " (" + std::to_string(Coins()) + " coins)");
  }
}

// --- counting -------------------------------------------------------------------------------

void AutoPlayer::CoinsChanged(Common::ResourceType type, int total) {
  // A new save game's purse (made at start-up and after a fall) is not earned.
  if (type != Common::ResourceType::Coin || !counting_) {
    return;
  }
  (total > knownCoins_ ? totals_.coinsEarned : totals_.coinsSpent) += std::abs(total - knownCoins_);
  // `total` is the whole purse, so each change is measured from the last one. From 100, a total of
  // 130 adds 30 to coinsEarned, and 90 after that adds 40 to coinsSpent.
  knownCoins_ = total;
}

void AutoPlayer::TakeLists() {
  TakeAll(scene_, factories_);
  TakeAll(scene_, markets_);
  TakeAll(scene_, coins_);
}

void AutoPlayer::LevelStart() {
  TakeLists();
  // The starting purse becomes the baseline before counting is switched on; otherwise the first
  // change would be measured from an old total.
  knownCoins_ = Coins();
  counting_ = true;
  blockedCount_ = 0;
}

void AutoPlayer::PeriodStart() {
  TakeLists();
  // Prices and the castle's level may have changed by now, so the bars that refused a press get
  // another try.
  blockedCount_ = 0;
  totals_.mostDays = std::max(totals_.mostDays, Day());
}

void AutoPlayer::Fall() {
  ++totals_.falls;
  // Stays off until the next LevelStart, which takes a new baseline.
  counting_ = false;
  totals_.mostDays = std::max(totals_.mostDays, Day());
  Note("the castle fell after " + std::to_string(Day()) + " days");
}

// The flag is up only while the handlers of AttackAction run; ParticleRaised reads it.
void AutoPlayer::AttackBegins() {
  inHeroAttack_ = true;
}

void AutoPlayer::AttackEnds() {
  inHeroAttack_ = false;
}

// An enemy's death shows its particle: the hero's blow when it came inside his attack.
void AutoPlayer::ParticleRaised(glm::vec3, Effects::ParticleType type) {
  if (type == Effects::ParticleType::EnemyDie) {
    // Every enemy death that does not fall inside the hero's attack is put down to the guns.
    ++(inHeroAttack_ ? totals_.heroKills : totals_.gunKills);
  }
}

std::string AutoPlayer::Summary() {
  // mostDays is brought up to date at period starts and falls only, so the present day is compared
  // once more for the game still running.
  const int days = std::max(totals_.mostDays, Day());
  const std::string line =
      "autoplay: " + std::to_string(days) + " days survived (day " + std::to_string(Day()) +
      " now), " + std::to_string(totals_.falls) + " falls, " + std::to_string(totals_.coinsEarned) +
      " coins earned, " + std::to_string(totals_.coinsSpent) + " spent, " +
      std::to_string(OpenTiles()) + " of " + std::to_string(TileCount()) +
      " tiles open, castle level " + std::to_string(Levels(static_cast<int>(HexType::Castle))) +
      ", tower levels " + std::to_string(Levels(static_cast<int>(HexType::Tower))) +
      ", factory levels " + std::to_string(Levels(static_cast<int>(HexType::Fabric))) +
      ", enemies killed " + std::to_string(totals_.heroKills) + " by the hero and " +
      std::to_string(totals_.gunKills) + " by the guns";
  log_.Line(line);
  return line;
}
