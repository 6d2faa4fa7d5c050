/*
 * Decides when a keyed ad request may reach the SDK bridge, and runs the caller's completion once
 * the bridge reports back. A request passes through ShowAD, ShowAdData (first-call lock and
 * interval), DelayedShow, RequestAd (cooldown and pause) and Show, which files interstitial and
 * reward completions by slot until a callback names that slot. Banners skip the lock and the
 * interval: ShowBannerAble and RefreshBanner call RequestAd directly. Update moves the timers by
 * unscaled time, since a pausing ad sets the time scale to 0. Awake has to fill the request lists
 * before Start asks for the scene's banners.
 */
#include "game/ads/AdManager.h"

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/routine/Wait.h"
#include "engine/scene/PerScene.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "game/ads/AdChannelAssets.h"
#include "game/ads/AdData.h"
#include "game/ads/AdEnumNames.h"
#include "game/ads/OrvanBridge.h"

namespace OrvanAdManager {
namespace {

using OrvanType::InitAdType;
using OrvanType::OrvanShowAD;
using OrvanType::ShowAdType;

// A number as the log writes it: whole numbers without a fraction, others as printf's %g.
std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Nine digits at most keep the number within an int: 999999999 fits, while ten digits might not.
// Empty text, signs and spaces are refused. On failure `slot` may already hold part of the number,
// so callers use it only after true.
bool ParseSlot(const std::string& param, int& slot) {
  if (param.empty() || param.size() > 9) {
    return false;
  }
  slot = 0;
  for (char c : param) {
    if (c < '0' || c > '9') {
      return false;
    }
    slot = slot * 10 + (c - '0');
  }
  return true;
}

}  // namespace

AdManager* AdManager::Instance() {
  return engine::PerScene<AdManager*>::Active();
}

AdManager* AdManager::InstanceOf(engine::Scene& scene) {
  return engine::PerScene<AdManager*>::Of(scene);
}

void AdManager::Request(const std::string& key, Completion completion) {
  if (AdManager* manager = Instance()) {
    manager->ShowAD(key, std::move(completion));
  } else if (completion) {
    // With no manager in the active scene the completion runs at once, so callers waiting for an
    // ad to end still go on.
    completion();
  }
}

void AdManager::RequestBanner(const std::string& key, bool able) {
  if (AdManager* manager = Instance()) {
    manager->ShowBannerAble(key, able);
  }
}

void AdManager::Awake() {
  // A reference to the scene's entry, so the assignment below registers this manager for Instance
  // and InstanceOf.
  AdManager*& instance = engine::PerScene<AdManager*>::Of(GetScene());
  if (instance != nullptr && instance != this) {
    // A second manager in the scene gives way before it subscribes; otherwise both would answer
    // the same bridge callbacks.
    GetScene().Destroy(Owner());
    return;
  }
  instance = this;
  Subscribe(true);
  InitAds();
  LoadRequests();
}

void AdManager::Start() {
  // A manager that gave way in Awake has loaded no requests and must not ask for banners.
  if (InstanceOf(GetScene()) == this) {
    SceneLoaded(sceneName);
  }
}

void AdManager::OnDestroy() {
  AdManager*& instance = engine::PerScene<AdManager*>::Of(GetScene());
  // Only the registered manager cleans up. A duplicate never subscribed, and clearing the entry
  // from it would unregister the working one.
  if (instance == this) {
    Subscribe(false);
    instance = nullptr;
  }
}

void AdManager::Subscribe(bool on) {
  if (bridge == nullptr) {
    return;
  }
  if (on) {
    bridge->RewardCompleteCallBack.Subscribe<&AdManager::RewardVideo>(this);
    bridge->NativeInterstitialCloseCallBack.Subscribe<&AdManager::NativeInterstitialClose>(this);
    bridge->NativeBannerCloseCallBack.Subscribe<&AdManager::NativeBannerClose>(this);
    bridge->NativePatchCloseCallBack.Subscribe<&AdManager::NativePatchClose>(this);
    bridge->InterstitialCloseCallBack.Subscribe<&AdManager::InterstitialClose>(this);
  } else if (OrvanBridge::InstanceOf(GetScene()) == bridge) {
    bridge->RewardCompleteCallBack.Unsubscribe<&AdManager::RewardVideo>(this);
    bridge->NativeInterstitialCloseCallBack.Unsubscribe<&AdManager::NativeInterstitialClose>(this);
    bridge->NativeBannerCloseCallBack.Unsubscribe<&AdManager::NativeBannerClose>(this);
    bridge->NativePatchCloseCallBack.Unsubscribe<&AdManager::NativePatchClose>(this);
    bridge->InterstitialCloseCallBack.Unsubscribe<&AdManager::InterstitialClose>(this);
  }
}

void AdManager::ShowLog(std::string_view msg) const {
  if (isLog) {
    engine::Log::Info("orvan:::" + std::string(msg));
  }
}

void AdManager::ShowToast(const std::string& msg) {
  if (bridge != nullptr) {
    bridge->ShowToast(msg);
  }
}

void AdManager::InitAds() {
  ShowLog("current channel:" +
          std::string(Common::EnumNames::NameOf(Common::EnumNames::kChannel, channel)));
  if (channelAssets == nullptr) {
    return;
  }
  for (const OrvanType::AdData& unit : channelAssets->adParam) {
    InitUnit(unit);
  }
}

void AdManager::InitUnit(const OrvanType::AdData& unit) {
  if (unit.adId.empty()) {
    ShowLog("error adid is null");
    return;
  }
  if (bridge == nullptr) {
    return;
  }
  const std::string& id = unit.adId;
  switch (unit.adType) {
    case InitAdType::initBanner:
      return bridge->InitBanner(id, unit.openId, unit.param, unit.limit);
    case InitAdType::initInterstitialAd:
      return bridge->InitInterstitialAd(id, unit.openId, unit.param, unit.limit);
    case InitAdType::initNativeBanner:
      // Native units carry their style in the identifier: style "2" and id "abc" give
      // "NativeBanner2_abc". The template kinds below use the same bridge calls and differ only by
      // their "templet_" prefix.
      return bridge->InitNativeBanner("NativeBanner" + unit.style + "_" + id, unit.openId,
                                      unit.param, unit.limit);
    case InitAdType::initNativeInterstitialAd:
      return bridge->InitNativeInterstitialAd("NativeStyle" + unit.style + "_" + id, unit.openId,
                                              unit.param, unit.limit);
    case InitAdType::initRewardVideo:
      return bridge->InitRewardVideo(id, unit.openId, unit.param, unit.limit);
    case InitAdType::initNativePatch:
      return bridge->InitNativePatch("NativePatch" + unit.style + "_" + id, unit.openId, unit.param,
                                     unit.limit);
    case InitAdType::initNativeInterstitialTemplate:
      return bridge->InitNativeInterstitialAd("templet_" + id, unit.openId, unit.param, unit.limit);
    case InitAdType::initNativeBannerTemplate:
      return bridge->InitNativeBanner("templet_" + id, unit.openId, unit.param, unit.limit);
    case InitAdType::initIcon:
      return bridge->InitSpecAd(id, unit.openId, unit.param, unit.limit);
  }
}

void AdManager::LoadRequests() {
  if (channelAssets == nullptr) {
    return;
  }
  // A copy, so the channel's assets stay as loaded. Scene banners are also gathered apart, in list
  // order, for SceneLoaded.
  showAdList = channelAssets->showAdList;
  for (const OrvanShowAD& record : showAdList) {
    if (record.isBannerRefreshForScene) {
      sceneBanners.push_back(record);
    }
  }
}

std::optional<OrvanShowAD> AdManager::SearchAdParam(const std::string& key) const {
  for (const OrvanShowAD& record : showAdList) {
    if (record.key == key) {
      return record;
    }
  }
  return std::nullopt;
}

void AdManager::ShowAD(const std::string& key, Completion completion) {
  if (channel != OrvanType::Channel::NONE) {
    // A channel of NONE shows no ads, so the branch below completes the request immediately.
    ShowAdData(key, std::move(completion));
  } else if (completion) {
    completion();
  }
}

// Applies the rules that count calls. A call that ends in a lock, or whose key is unknown, drops
// its completion without running it.
void AdManager::ShowAdData(const std::string& key, Completion completion) {
  auto cached = adParamPool.find(key);
  if (cached == adParamPool.end()) {
    std::optional<OrvanShowAD> found = SearchAdParam(key);
    if (!found) {
      ShowLog("error!!!!! the key is null");
      return;
    }
    found->key = key;
    // The first use of a key copies its record into the pool. Later changes to isFirst, isInterval
    // and isCD are made on that copy and last as long as it does, while showAdList keeps the
    // configured values.
    cached = adParamPool.emplace(key, std::move(*found)).first;
  }
  OrvanShowAD& record = cached->second;
  // The refresh timer starts even if this call is locked below. After a removeKey has erased it,
  // the next call for the key starts it again.
  if (record.isRefresh && !adRefreshPool.contains(key)) {
    adRefreshPool[key] = static_cast<float>(record.refreshTime);
  }
  // When isFirst is false, the first call shows nothing and only starts the counters.
  if (!record.isFirst) {
    ShowLog("lock for first");
    record.isFirst = true;
    if (record.isInterval) {
      ShowLog("lock!!! , number of intervals - 1.");
      // This call already counts as one of the skipped ones, hence the minus one. With an interval
      // of 3, call 1 stores 2, calls 2 and 3 bring it to 0, and call 4 shows.
      intervalPool.try_emplace(key, record.interval - 1);
    }
    if (record.isCD) {
      ShowLog("lock!!!，open timekeeper");
      CDTimePool[key] = static_cast<float>(record.CDTime);
    }
    return;
  }
  if (!record.isInterval) {
    StartRoutine(DelayedShow(record, std::move(completion)));
    return;
  }
  if (auto left = intervalPool.find(key); left != intervalPool.end()) {
    if (left->second != 0) {
      ShowLog("lock!!! , number of intervals - 1.");
      --left->second;
      return;
    }
    ShowLog("unlock!!! , show advertisement.");
    // Clearing the flag on the pooled copy ends the counting for good: later calls take the branch
    // without an interval.
    if (record.stopInterval) {
      record.isInterval = false;
    }
  }
  StartRoutine(DelayedShow(record, std::move(completion)));
  // A full count this time, because the call that showed is not a skipped one. With an interval of
  // 3, calls 5, 6 and 7 are skipped and call 8 shows.
  intervalPool[key] = record.interval;
}

// Both parameters are taken by value so that they live in the coroutine's frame and outlast the
// caller during the wait.
engine::Routine AdManager::DelayedShow(OrvanShowAD record, Completion completion) {
  const float delay = record.isDealyTime ? static_cast<float>(record.delayTime) : 0.0f;
  co_await engine::Wait::Seconds(delay);
  // The copy may have changed meanwhile (a cooldown stopped for good): issue the current one.
  auto current = adParamPool.find(record.key);
  RequestAd(current != adParamPool.end() ? &current->second : &record, record.param,
            std::move(completion));
}

// `record` is the copy being issued: a key's copy in adParamPool, or the banner's own record, so
// a cooldown stopped for good stays stopped for the record that asked.
bool AdManager::PassesCooldown(OrvanShowAD& record) {
  if (!record.isCD) {
    return true;
  }
  // The entry is looked up before the new time is written, so `left` still tells whether the key
  // had a timer before this call.
  auto left = CDTimePool.find(record.key);
  if (left != CDTimePool.end() && left->second > 0) {
    ShowLog("存在间隔剩余间隔" + NumberText(left->second) + "秒");
    return false;
  }
  ShowLog("无间隔 ，弹出 ，开始计时");
  CDTimePool[record.key] = static_cast<float>(record.CDTime);
  // A cooldown is stopped for good only after an earlier one has run out. With a CDTime of 30 and
  // no timer yet, the first pass starts 30 seconds and keeps isCD; the next pass, once they are
  // over, clears it.
  if (left != CDTimePool.end() && record.stopCDTime) {
    record.isCD = false;
  }
  return true;
}

void AdManager::RequestAd(OrvanShowAD* record, int slot, Completion completion) {
  if (record == nullptr) {
    ShowLog("error !!!!!! request losed");
    return;
  }
  // The cooldown comes before the pause, so a refused ad never freezes the game.
  if (!PassesCooldown(*record)) {
    return;
  }
  Completion resume;
  if (record->isPause && OrvanType::IsInterstitial(record->showAdType)) {
    resume = Pause(slot);
  }
  if (record->isRemoveKey) {
    // Showing this ad ends the timed refresh of another key.
    adRefreshPool.erase(record->removeKey);
  }
  Show(*record, slot, std::move(completion), std::move(resume));
}

AdManager::Completion AdManager::Pause(int slot) {
  // Only the first pausing ad saves the time scale. A second one would read the 0 set by the
  // first, and the game would stay frozen after both closed.
  if (pausedSlots_.empty()) {
    pausedTimeScale_ = GetScene().GetTime().TimeScale();
  }
  // The seconds this ad has been up, counted by WatchPause.
  pausedSlots_[slot] = 0;
  isPause_ = true;
  GetScene().GetTime().SetTimeScale(0);
  ShowLog("game pause");
  return [this, slot] { Resume(slot); };
}

void AdManager::Resume(int slot) {
  // With slots 2 and 5 both pausing, closing 2 leaves the game frozen and closing 5 restores the
  // scale. A slot that is no longer listed changes nothing.
  if (pausedSlots_.erase(slot) == 0 || !pausedSlots_.empty()) {
    return;  // another pausing ad is still up
  }
  isPause_ = false;
  GetScene().GetTime().SetTimeScale(pausedTimeScale_);
  ShowLog("game resum : timeScale = " + NumberText(pausedTimeScale_));
}

void AdManager::Show(const OrvanShowAD& record, int slot, Completion completion,
                     Completion resume) {
  if (bridge == nullptr) {
    return;
  }
  switch (record.showAdType) {
    case ShowAdType::showBanner:
      return bridge->ShowBanner(slot);
    case ShowAdType::closeBanner:
      return bridge->CloseBanner(slot);
    case ShowAdType::showNativeBanner:
      return bridge->ShowNativeBanner(slot);
    case ShowAdType::closeNativeBanner:
      return bridge->CloseNativeBanner(slot);
    case ShowAdType::showInterstitialAd:
      // Stored before the bridge call, so a close reported during that call already finds them. A
      // completion still waiting under the same slot is replaced without running.
      interstitialCloseDict[slot] = std::move(completion);
      interstitialClosePauseDict[slot] = std::move(resume);
      return bridge->ShowInterstitialAd(slot);
    case ShowAdType::showRewardVideo:
      bridge->ShowRewardVideo(slot);
      rewardCompleteDict[slot] = std::move(completion);
      return;
    case ShowAdType::showNativeInterstitialAd:
    case ShowAdType::showNativeInterstitialTemplate:
      nativeInterstitialCloseDict[slot] = std::move(completion);
      nativeInterstitialClosePauseDict[slot] = std::move(resume);
      return bridge->ShowNativeInterstitialAd(slot);
    case ShowAdType::showNativePatch:
      return bridge->ShowNativePatch(slot);
    case ShowAdType::closeNativePatch:
      return bridge->CloseNativePatch(slot);
    case ShowAdType::showIcon:
      return bridge->ShowSpecAd(slot);
    case ShowAdType::showNativeBannerTemplate:
    case ShowAdType::closeNativeBannerTemplate:
    case ShowAdType::showSplashAd:
      return;
  }
}

void AdManager::RewardVideo(const std::string& param) {
  int slot = 0;
  if (!ParseSlot(param, slot)) {
    return;
  }
  auto found = rewardCompleteDict.find(slot);
  if (found == rewardCompleteDict.end()) {
    return;
  }
  // Taken out of the map before it runs: a repeated report then finds nothing, and a reward that
  // requests the same slot again does not have its new entry erased.
  Completion reward = std::move(found->second);
  rewardCompleteDict.erase(found);
  if (reward) {
    reward();
  }
}

void AdManager::RunClose(std::map<int, Completion>& completions, std::map<int, Completion>& resumes,
                         const std::string& param) {
  int slot = 0;
  if (!ParseSlot(param, slot)) {
    return;
  }
  // The completion runs before the resume, so a pausing ad still holds the game frozen while it
  // runs. Entries may be empty, since timed refreshes pass no completion.
  if (auto found = completions.find(slot); found != completions.end()) {
    Completion completion = std::move(found->second);
    completions.erase(found);
    if (completion) {
      completion();
    }
  }
  if (auto found = resumes.find(slot); found != resumes.end()) {
    Completion resume = std::move(found->second);
    resumes.erase(found);
    if (resume) {
      resume();
    }
  }
}

// Plain and native interstitials keep separate maps, so equal slot numbers of the two kinds do not
// mix.
void AdManager::InterstitialClose(const std::string& param) {
  RunClose(interstitialCloseDict, interstitialClosePauseDict, param);
}

void AdManager::NativeInterstitialClose(const std::string& param) {
  RunClose(nativeInterstitialCloseDict, nativeInterstitialClosePauseDict, param);
}

// Show keeps no callbacks for banners or patches, so their close reports have nothing to run.
void AdManager::NativeBannerClose(const std::string& /*param*/) {}

void AdManager::NativePatchClose(const std::string& /*param*/) {}

void AdManager::Update() {
  const float real = GetScene().GetTime().UnscaledDeltaTime();
  // Counted down first, so a cooldown that ends this frame no longer holds back the banner refresh
  // below.
  CountDown(real);
  // If other code changes the time scale while an ad is up, it is set back to 0. That other value
  // is not kept: Resume restores the one saved by Pause.
  if (isPause_ && GetScene().GetTime().TimeScale() != 0) {
    GetScene().GetTime().SetTimeScale(0);
  }
  Refresh(real);
  WatchBackKey();
  RefreshBanner(real);
  WatchPause(real);
}

void AdManager::CountDown(float realSeconds) {
  for (auto& [key, left] : CDTimePool) {
    left -= realSeconds;
    if (left <= 0) {
      // An expired entry stays at 0 instead of being erased, because PassesCooldown takes its
      // presence as proof of an earlier cooldown.
      left = 0;
    }
  }
}

void AdManager::Refresh(float realSeconds) {
  dueRefresh_.clear();
  for (auto& [key, left] : adRefreshPool) {
    left -= realSeconds;
    if (left <= 0) {
      const std::optional<OrvanShowAD> asset = SearchAdParam(key);
      left = asset ? static_cast<float>(asset->refreshTime) : 0;
      // Due keys are collected first and requested after the loop, since a request can add to or
      // erase from adRefreshPool.
      dueRefresh_.push_back(key);
    }
  }
  if (channel == OrvanType::Channel::NONE) {
    return;
  }
  for (const std::string& key : dueRefresh_) {
    // A refresh counts as an ordinary call: it can use up the first-call lock or one step of the
    // interval.
    ShowAdData(key, {});
  }
}

void AdManager::WatchBackKey() {
  const engine::BackKey* back = GetScene().FindService<engine::BackKey>();
  if (back != nullptr && back->WentDownThisFrame() && bridge != nullptr) {
    bridge->OnQuitGame();
  }
}

void AdManager::RefreshBanner(float realSeconds) {
  timer += realSeconds;
  if (!isRefresh || timer < setBannerIntervalTime) {
    return;
  }
  timer = 0;
  // bannerParam stays set after a banner is hidden, so the flag is what keeps a hidden banner from
  // coming back.
  if (showBannerAble_.second && bannerParam) {
    RequestAd(&*bannerParam, bannerParam->param, {});
  }
}

void AdManager::WatchPause(float realSeconds) {
  // A pauseTimeout of 0 or less turns this watch off.
  if (pausedSlots_.empty() || pauseTimeout <= 0) {
    return;
  }
  for (auto& [slot, up] : pausedSlots_) {
    up += realSeconds;
    if (up >= pauseTimeout) {
      ShowLog("no close report for slot " + std::to_string(slot) + " in " +
              NumberText(pauseTimeout) + " s: taken as closed");
      // Copies are needed because `slot` refers to the key inside pausedSlots_, which Resume
      // erases during the calls below.
      const std::string param = std::to_string(slot);
      const int shown = slot;
      // Read before the close calls, which remove the entry.
      const bool native = nativeInterstitialClosePauseDict.contains(shown);
      // The slot alone does not tell the kind of ad, so both closers run; one without an entry for
      // it does nothing.
      InterstitialClose(param);
      NativeInterstitialClose(param);
      if (native && bridge != nullptr) {
        bridge->CloseNativeInterstitialAd(shown);  // and off the screen with it
      }
      return;  // the map changed; the others are looked at next frame
    }
  }
}

void AdManager::ShowBannerAble(const std::string& key, bool able) {
  // Remembered even when nothing is shown below, since RefreshBanner reads the flag.
  showBannerAble_ = {key, able};
  if (!isRefresh) {
    return;
  }
  std::optional<OrvanShowAD> record = SearchAdParam(key);
  if (!record) {
    return;
  }
  if (able) {
    timer = 0;
    if (bannerParam) {
      // The banner shown before is closed first, so that two are not up together. Asking for the
      // same key again closes and reshows it.
      CloseBanner(*bannerParam);
    }
    bannerParam = std::move(record);
    RequestAd(&*bannerParam, bannerParam->param, {});
  } else if (bannerParam) {
    // Hiding closes the banner shown last, whichever key was given, as long as that key is known.
    CloseBanner(*bannerParam);
  }
}

void AdManager::CloseBanner(const OrvanShowAD& banner) {
  if (bridge == nullptr) {
    return;
  }
  if (banner.showAdType == ShowAdType::showNativeBanner) {
    bridge->CloseNativeBanner(banner.param);
  } else {
    bridge->CloseBanner(banner.param);
  }
}

void AdManager::SceneLoaded(const std::string& name) {
  if (!isRefresh) {
    return;
  }
  for (const OrvanShowAD& record : sceneBanners) {
    if (record.sceneName == name) {
      // When several records name the scene, each call replaces the banner before it, so the last
      // in the list remains.
      ShowBannerAble(record.key, true);
    }
  }
}

// Nothing when counting has not started for the key; 0 means the next counted call shows the ad.
std::optional<int> AdManager::IntervalLeft(const std::string& key) const {
  auto found = intervalPool.find(key);
  return found == intervalPool.end() ? std::nullopt : std::optional<int>(found->second);
}

// Nothing when no cooldown was ever started for the key, 0 when the last one has run out.
std::optional<float> AdManager::CooldownLeft(const std::string& key) const {
  auto found = CDTimePool.find(key);
  return found == CDTimePool.end() ? std::nullopt : std::optional<float>(found->second);
}

std::optional<float> AdManager::RefreshLeft(const std::string& key) const {
  auto found = adRefreshPool.find(key);
  return found == adRefreshPool.end() ? std::nullopt : std::optional<float>(found->second);
}

}  // namespace OrvanAdManager
