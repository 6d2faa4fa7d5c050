#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/ads/AdManagerTuning.h"
#include "game/ads/Channel.h"

namespace Common {
class AssetReader;
class TextTable;
}  // namespace Common

namespace OrvanType {

// How the desktop stand-in of the ad SDK draws its placeholder ads: texts (from the language
// tables, OrvanAdSettings::UseTexts), colours, sizes in canvas units of a 1920x1080 screen, and
// how long its rewarded video runs.
struct OrvanStandInLook {
  int videoSeconds = 15;  // a rewarded video must run this long to earn its reward
  engine::Color backdrop{0, 0, 0, 0.72f};
  engine::Color panel{0.17f, 0.23f, 0.33f, 1};
  engine::Color accent{1.0f, 0.79f, 0.25f, 1};
  engine::Color text = engine::Color::White();
  float textSize = 44;
  std::string banner = "横幅广告 · 占位";
  std::string nativeBanner = "原生横幅广告 · 占位";
  std::string nativePatch = "原生贴片广告 · 占位";
  std::string icon = "图标广告";
  std::string interstitial = "插屏广告 · 占位";
  std::string nativeInterstitial = "原生插屏广告 · 占位";
  std::string video = "激励视频 · 占位";
  std::string countdown = "%d 秒后可领取奖励";  // %d: seconds left
  std::string rewarded = "奖励已发放，可以关闭";
  std::string close = "关闭";
  std::string quitQuestion = "确定要退出游戏吗？";
  std::string quit = "退出";
  std::string stay = "取消";
  // Pictures (icon names) of the test harness's placeholder native ads; at least four.
  std::vector<std::string> testPictures{"coin", "crystal_red", "crystal_green", "crystal_blue"};

  static OrvanStandInLook Read(Common::AssetReader& file);
};

// The texts of the ad test harness (--ad-test, a developer's tool in Chinese only) and the colours
// of its board.
struct OrvanTestLook {
  std::string title = "广告测试";
  std::string keys = "按键请求";
  std::string request = "请求";
  std::string native = "占位原生广告";
  std::string nativeBanner = "原生横幅";
  std::string closeNativeBanner = "关闭原生横幅";
  std::string nativeInterstitial = "原生插屏";
  std::string closeNativeInterstitial = "关闭原生插屏";
  std::string nativePatch = "原生贴片";
  std::string closeNativePatch = "关闭原生贴片";
  std::string play = "播放";
  std::string others = "横幅与面板";
  std::string bannerOn = "横幅 开";
  std::string bannerOff = "横幅 关";
  std::string backKey = "返回键";
  std::string gameTime = "游戏时间";
  std::string seconds = "秒";
  std::string timeScale = "时间缩放";
  std::string coins = "奖励金币";
  engine::Color board{0.10f, 0.13f, 0.18f, 1};
  engine::Color face{0.86f, 0.89f, 0.95f, 1};
  engine::Color faceText{0.10f, 0.13f, 0.18f, 1};

  static OrvanTestLook Read(Common::AssetReader& file);
};

// The ad layer's settings, from ads/settings.json: the store channel this build serves (NONE:
// no ads), the banner logic, the log switch, whether the privacy and age tools are made, the
// pause watchdog, and the look of the desktop stand-in.
struct OrvanAdSettings : OrvanAdManager::AdManagerTuning {
  static constexpr const char* kFile = "ads/settings.json";

  // The channel, the banner logic, the log switch and the pause watchdog: AdManagerTuning.
  bool orvanTools = true;
  OrvanStandInLook standIn;
  OrvanTestLook testHarness;
  // The labels of the privacy and age buttons on the promo panel.
  std::string privacyButton = "隐私政策";
  std::string ageButton = "适龄提示";

  static OrvanAdSettings Read(Common::AssetReader& file);
  // Takes the stand-in's texts and the buttons' labels from `texts`.
  void UseTexts(const Common::TextTable& texts);
};

}  // namespace OrvanType
