/*
 * Reads one ad request record and then checks the rules that tie its fields together. Read fills
 * the record, leaving the timing fields to ReadTimings, and CheckRules runs last because its rules
 * compare fields read at different points. Problems are reported through the reader under the name
 * of the field to correct.
 */
#include "game/ads/OrvanShowAD.h"

#include "game/ads/AdEnumNames.h"
#include "game/core/AssetReader.h"

namespace OrvanType {

using Common::AssetReader;
using Common::Need;
namespace Names = Common::EnumNames;

namespace {

// A number of seconds an ad timer may hold (a day at most).
constexpr int kMaxSeconds = 86400;

// `interval` counts requests, not seconds, so it has its own upper limit instead of kMaxSeconds.
// Zero is within range for all four numbers here; CheckRules is stricter about the refresh time.
void ReadTimings(AssetReader& file, OrvanShowAD& request) {
  file.Bool("isInterval", request.isInterval, Need::Optional);
  file.Int("interval", request.interval, Need::Optional, 0, 1000000);
  file.Bool("stopInterval", request.stopInterval, Need::Optional);
  file.Bool("isCD", request.isCD, Need::Optional);
  file.Int("CDTime", request.CDTime, Need::Optional, 0, kMaxSeconds);
  file.Bool("stopCDTime", request.stopCDTime, Need::Optional);
  file.Bool("isDealyTime", request.isDealyTime, Need::Optional);
  file.Int("delayTime", request.delayTime, Need::Optional, 0, kMaxSeconds);
  file.Bool("isRefresh", request.isRefresh, Need::Optional);
  file.Int("refreshTime", request.refreshTime, Need::Optional, 0, kMaxSeconds);
}

// Flags are checked only when true, so a record may keep a `removeKey` or `sceneName` while its
// flag is off.
void CheckRules(AssetReader& file, const OrvanShowAD& request) {
  // The type defaults to showBanner, so a record that sets `isPause` and names no type is reported
  // too.
  if (request.isPause && !IsInterstitial(request.showAdType)) {
    file.FieldProblem(
        "isPause", "is only for interstitials (their close report ends the freeze); a " +
                       AssetReader::Quote(Names::NameOf(Names::kShowAdType, request.showAdType)) +
                       " request would freeze the game for good");
  }
  // `refreshTime` defaults to 0, so turning refresh on without giving a time is caught here.
  if (request.isRefresh && request.refreshTime <= 0) {
    file.FieldProblem("refreshTime", "must be at least 1 when \"isRefresh\" is true");
  }
  if (request.isRemoveKey && request.removeKey.empty()) {
    file.FieldProblem("removeKey", "must name a key when \"isRemoveKey\" is true");
  }
  if (request.isBannerRefreshForScene && request.sceneName.empty()) {
    file.FieldProblem("sceneName", "must name a scene when \"isBannerRefreshForScene\" is true");
  }
}

}  // namespace

OrvanShowAD OrvanShowAD::Read(AssetReader& file) {
  OrvanShowAD request;
  file.Text("key", request.key, Need::Required, false);
  file.Enum("showAdType", request.showAdType, Names::kShowAdType, Need::Optional);
  file.Int("param", request.param, Need::Optional);
  file.Bool("isFirst", request.isFirst, Need::Optional);
  file.Bool("isPause", request.isPause, Need::Optional);
  ReadTimings(file, request);
  file.Bool("isRemoveKey", request.isRemoveKey, Need::Optional);
  file.Text("removeKey", request.removeKey, Need::Optional);
  file.Bool("isBannerRefreshForScene", request.isBannerRefreshForScene, Need::Optional);
  file.Text("sceneName", request.sceneName, Need::Optional);
  CheckRules(file, request);
  return request;
}

}  // namespace OrvanType
