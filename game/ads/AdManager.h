#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/ads/AdManagerTuning.h"
#include "game/ads/Channel.h"
#include "game/ads/OrvanShowAD.h"

namespace engine {
class Scene;
}
namespace OrvanType {
struct AdChannelAssets;
struct AdData;
}  // namespace OrvanType

namespace OrvanAdManager {

class OrvanBridge;

// The one ad manager of the game (one per scene). Game code asks it for an ad by a short key
// ("ico", "nat", "nat1", "video", the banner "ban") and, for a rewarded video, passes the reward as
// the completion; the channel's request records decide whether the request shows now, later or not
// at all: a lock on the first request, requests skipped between two shows (intervalPool), a
// cooldown, a delay, automatic re-requests and a periodic banner refresh. A passing request is
// one call of the bridge; completions wait by slot for the SDK's close or reward report.
//
// Clocks: cooldowns, re-requests, the banner refresh and the pause watchdog count real time; a
// request's delay counts game time, so it waits while an interstitial holds the game frozen.
//
// With ads switched off (--no-ads) no manager exists and Instance() is null: callers go
// through Request() and RequestBanner(), which then run the completion at once, as a build
// without an ad channel does.
class AdManager : public engine::Component, public AdManagerTuning {
 public:
  using Completion = std::function<void()>;

  // Set up before the object is created (the tuning, channel included: AdManagerTuning); not
  // owned. `bridge` null: every show is skipped.
  const OrvanType::AdChannelAssets* channelAssets = nullptr;  // the channel's units and keys
  OrvanBridge* bridge = nullptr;
  // The scene's name, for the banners wished for on a scene.
  std::string sceneName = "Game";

  // The active scene's manager (engine::Scene::Active()); null before it is created, after it
  // is gone and when ads are off. Each scene has its own: the first one made in a scene stays.
  static AdManager* Instance();
  static AdManager* InstanceOf(engine::Scene& scene);

  // Asks for the ad of `key`. Without a channel the completion (if any) runs at once.
  void ShowAD(const std::string& key, Completion completion = {});
  // Sets the banner wish: `able` true shows (and keeps refreshing) the banner of `key`.
  void ShowBannerAble(const std::string& key, bool able);
  const std::pair<std::string, bool>& BannerWish() const { return showBannerAble_; }

  // ShowAD on the instance; with no instance the completion runs at once.
  static void Request(const std::string& key, Completion completion = {});
  // ShowBannerAble on the instance; with no instance nothing happens.
  static void RequestBanner(const std::string& key, bool able);

  void ShowToast(const std::string& msg);
  void ShowLog(std::string_view msg) const;

  // The bridge's callbacks, each with the slot as decimal text.
  void RewardVideo(const std::string& param);
  void InterstitialClose(const std::string& param);
  void NativeInterstitialClose(const std::string& param);
  void NativeBannerClose(const std::string& param);
  void NativePatchClose(const std::string& param);

  // Sets the banner wishes of the scene `name` (its sceneBanners).
  void SceneLoaded(const std::string& name);

  bool IsPause() const { return isPause_; }
  // Requests of `key` still to skip, cooldown seconds left, seconds to its next re-request.
  std::optional<int> IntervalLeft(const std::string& key) const;
  std::optional<float> CooldownLeft(const std::string& key) const;
  std::optional<float> RefreshLeft(const std::string& key) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Waiting {
    Completion completion;
    Completion resume;
  };

  void InitAds();
  void InitUnit(const OrvanType::AdData& unit);
  void LoadRequests();
  void Subscribe(bool on);
  std::optional<OrvanType::OrvanShowAD> SearchAdParam(const std::string& key) const;
  void ShowAdData(const std::string& key, Completion completion);
  engine::Routine DelayedShow(OrvanType::OrvanShowAD record, Completion completion);
  void RequestAd(OrvanType::OrvanShowAD* record, int slot, Completion completion);
  bool PassesCooldown(OrvanType::OrvanShowAD& record);
  Completion Pause(int slot);
  void Resume(int slot);
  void Show(const OrvanType::OrvanShowAD& record, int slot, Completion completion,
            Completion resume);
  void CloseBanner(const OrvanType::OrvanShowAD& banner);
  void RunClose(std::map<int, Completion>& completions, std::map<int, Completion>& resumes,
                const std::string& param);
  void CountDown(float realSeconds);
  void Refresh(float realSeconds);
  void RefreshBanner(float realSeconds);
  void WatchPause(float realSeconds);
  void WatchBackKey();

  std::vector<OrvanType::OrvanShowAD> showAdList;
  std::map<int, Completion> rewardCompleteDict;
  std::map<int, Completion> nativeInterstitialCloseDict;
  std::map<int, Completion> nativeInterstitialClosePauseDict;
  std::map<int, Completion> interstitialCloseDict;
  std::map<int, Completion> interstitialClosePauseDict;
  std::pair<std::string, bool> showBannerAble_{"", false};
  std::optional<OrvanType::OrvanShowAD> bannerParam;
  float timer = 0;
  std::map<std::string, int> intervalPool;
  std::map<std::string, OrvanType::OrvanShowAD> adParamPool;
  std::map<std::string, float> CDTimePool;
  std::map<std::string, float> adRefreshPool;
  std::vector<OrvanType::OrvanShowAD> sceneBanners;

  bool isPause_ = false;
  float pausedTimeScale_ = 1;
  std::map<int, float> pausedSlots_;  // slot of each pausing ad on screen -> real seconds up
  std::vector<std::string> dueRefresh_;
};

}  // namespace OrvanAdManager
