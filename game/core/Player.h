#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "engine/core/Channel.h"
#include "game/core/Hex.h"
#include "game/core/HexType.h"
#include "game/core/JsonDateTime.h"
#include "game/core/ResourceType.h"
#include "game/core/ResourceUnit.h"

namespace Common {

// The whole progress of one game: every tile's record, the resource counts, the days survived,
// the tutorial position, consumed one-time events, the settings and the rate-us bookkeeping.
//
// Hexs holds the tile records by shared reference: the tile controllers and buildings change the
// very objects stored here, so a record's address stays fixed for as long as anyone holds it.
class Player {
 public:
  using HexList = std::vector<std::shared_ptr<Hex>>;

  // Far beyond any real run (a day takes minutes): the day counter stops here.
  static constexpr int kMaxSurvivalDays = 1'000'000;

  // Told about every change of a resource count: the kind and its new count.
  static inline engine::Channel<ResourceType, int> ChangeResCountAction;

  // A new record: 200 coins, then 0 wood (both through AddResource, so both are reported).
  Player();

  // The same defaults without reporting anything; used when a stored record is read back.
  struct QuietTag {};
  explicit Player(QuietTag);

  // Stored data.
  HexList& Hexs() { return hexs_; }
  const HexList& Hexs() const { return hexs_; }
  std::vector<ResourceUnit>& PlayerResources() { return resources_; }
  const std::vector<ResourceUnit>& PlayerResources() const { return resources_; }
  std::vector<int>& PastEvents() { return pastEvents_; }
  const std::vector<int>& PastEvents() const { return pastEvents_; }

  int SurvivalDays() const { return survivalDays_; }
  void SetSurvivalDays(int days) { survivalDays_ = days; }
  int TutorialStep() const { return tutorialStep_; }
  void SetTutorialStep(int step) { tutorialStep_ = step; }
  bool IsTutorialComplite() const { return isTutorialComplite_; }
  void SetIsTutorialComplite(bool complete) { isTutorialComplite_ = complete; }
  bool IsBuyADSOffer() const { return isBuyADSOffer_; }
  void SetIsBuyADSOffer(bool bought) { isBuyADSOffer_ = bought; }
  bool IsGDPRUsed() const { return isGDPRUsed_; }
  void SetIsGDPRUsed(bool used) { isGDPRUsed_ = used; }
  bool IsMusicOn() const { return isMusicOn_; }
  void SetIsMusicOn(bool on) { isMusicOn_ = on; }
  bool IsSoundOn() const { return isSoundOn_; }
  void SetIsSoundOn(bool on) { isSoundOn_ = on; }
  bool IsVibrationOn() const { return isVibrationOn_; }
  void SetIsVibrationOn(bool on) { isVibrationOn_ = on; }
  JsonDateTime DateLastRateTry() const { return dateLastRateTry_; }
  void SetDateLastRateTry(JsonDateTime date) { dateLastRateTry_ = date; }

  // Whether the player has rated the game (a plain stored field).
  bool IsRateUs = false;

  // Resources. AddResource adds `count` (negative subtracts, not clamped), appending an entry
  // for a new kind; GetResource takes up to `count` and returns what it took.
  void AddResource(ResourceType type, int count);
  int GetResource(ResourceType type, int count);
  // The count held, 0 with no entry or a negative count.
  int HaveResources(ResourceType type) const;
  int GetCoinInfo() const;

  // One-time world events already consumed; no duplicates.
  void CloseEvent(int id);

  // The counters saturate: the step at INT_MAX, the days at kMaxSurvivalDays.
  void FinishTutorialStep() {
    if (tutorialStep_ < INT_MAX) {
      ++tutorialStep_;
    }
  }
  void FinishTutorial() { isTutorialComplite_ = true; }
  void FinishPeriod() {
    if (survivalDays_ < kMaxSurvivalDays) {
      ++survivalDays_;
    }
  }
  void ResetProgress() { survivalDays_ = 1; }

  // Appends this very record unless the same object (not an equal one) is already listed.
  void AddHexInfo(const std::shared_ptr<Hex>& hex);
  // Some tile of this kind is open.
  bool HaveBuilding(Environment::HexType type) const;
  // Level of the first castle tile, whatever its state; 0 without one.
  int GetCastleLevel() const;

 private:
  ResourceUnit* FindResource(ResourceType type);
  const ResourceUnit* FindResource(ResourceType type) const;

  HexList hexs_;
  std::vector<ResourceUnit> resources_;
  std::vector<int> pastEvents_;
  int survivalDays_ = 1;
  int tutorialStep_ = 0;
  bool isTutorialComplite_ = false;
  bool isBuyADSOffer_ = false;
  bool isGDPRUsed_ = false;
  bool isMusicOn_ = true;
  bool isSoundOn_ = true;
  bool isVibrationOn_ = true;
  JsonDateTime dateLastRateTry_;
};

}  // namespace Common
