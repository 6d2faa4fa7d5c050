/*
 * Declares the ad manager's switches and times in one table that pairs each field with its key,
 * default, range and help text. The constructor takes a new object's defaults from it, and
 * OrvanAdSettings::Read goes through the same rows.
 */
#include "game/ads/AdManagerTuning.h"

namespace OrvanAdManager {

namespace {

constexpr float kDay = 86400;  // seconds

}  // namespace

// These four fields have no initialiser in the header; channel has one and no row.
AdManagerTuning::AdManagerTuning() {
  Common::Tunable<AdManagerTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<AdManagerTuning>> AdManagerTuning::Table() {
  using T = Common::Tunable<AdManagerTuning>;
  static const T table[] = {
      {"isRefresh", &AdManagerTuning::isRefresh, true,
       "the banner logic (banner wish and periodic refresh)"},
      {"setBannerIntervalTime",
       &AdManagerTuning::setBannerIntervalTime,
       30,
       {1, kDay},
       "seconds",
       "period of the banner refresh"},
      {"isLog", &AdManagerTuning::isLog, true,
       "the ad layer's \"orvan:::\" log lines and the bridge's warnings (the shipped file has it "
       "off; `--verbose` turns it on)"},
      {"pauseTimeout",
       &AdManagerTuning::pauseTimeout,
       90,
       {0, kDay},
       "seconds",
       "a pausing interstitial with no close report is taken as closed after this long (0: "
       "never)"},
  };
  return table;
}

}  // namespace OrvanAdManager
