/*
 * Numbers the ad and rate-us choices from zero without gaps, because Metrica::Name uses each value
 * as an index into a table of names.
 */
#pragma once

#include <cstdint>

namespace Service {

// Parameters of the rewarded-video and rate-us analytics events.
enum class ADSType : int32_t { Interstitial = 0, Rewarded = 1 };

// A new placement goes at the end, with its name added at the same position in Metrica::Name;
// without that it is sent as "unknown".
enum class PlacementType : int32_t {
  None = 0,
  Int_on_level_complite = 1,
  Rwd_x2_money = 2,
  Rwd_x3_money = 3,
  Rwd_x4_money = 4,
  Rwd_add_random_skin = 5,
  Rwd_add_specific_hero = 6,
  Rwd_add_ads_coin = 7,
  Rwd_add_hero_card = 8,
};

enum class ADSResult : int32_t {
  Success = 0,
  Not_available = 1,
  Too_early = 2,
  Cancel = 3,
  Watched = 4,
  Clicked = 5,
  Start = 6,
};

enum class RateUsReason : int32_t { New_player = 0, After_pause_retry = 1 };

}  // namespace Service
