#include "game/session/AdTestScene.h"

#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdChannelAssets.h"
#include "game/ads/AdEnumNames.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanAdSettings.h"
#include "game/ads/OrvanBtn.h"
#include "game/ads/OrvanTestAds.h"
#include "game/ads/OrvanTestStatus.h"
#include "game/ads/OrvanUi.h"
#include "game/session/GameAssets.h"

namespace Common {
namespace {

using engine::SceneObject;
using OrvanAdManager::AdManager;
using OrvanAdManager::OrvanUi;

constexpr glm::vec2 kButton{440, 78};
constexpr float kButtonText = 32;
constexpr float kRowStep = 92;
const engine::Color kBoard{0.10f, 0.13f, 0.18f, 1};
const engine::Color kFace{0.86f, 0.89f, 0.95f, 1};
const engine::Color kFaceText{0.10f, 0.13f, 0.18f, 1};

// A column of buttons under a heading, from the top of the board.
class Column {
 public:
  Column(SceneObject& board, float x, const std::string& heading) : board_(board), x_(x) {
    SceneObject& title = OrvanUi::Element(board, heading, {0, 1}, {x, -170}, {kButton.x, 60});
    OrvanUi::Label(title, heading, kButtonText, {1.0f, 0.79f, 0.25f, 1});
  }

  engine::UiButton& Add(const std::string& text, std::function<void()> action = {}) {
    SceneObject& element = OrvanUi::Element(board_, text, {0, 1}, {x_, y_}, kButton);
    auto& button = OrvanUi::Button(element, text, kButtonText, kFace, kFaceText);
    if (action) {
      button.OnClicked().AddListener(std::move(action));
    }
    y_ -= kRowStep;
    return button;
  }

 private:
  SceneObject& board_;
  float x_;
  float y_ = -250;
};

// A placeholder screen object with an image, hidden until the harness shows it.
SceneObject& Placeholder(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size) {
  SceneObject& element = OrvanUi::Element(parent, name, anchor, offset, size);
  element.AddComponent<engine::UiImage>(engine::UiImage::Shape::Icon, engine::Color::White());
  element.SetActive(false);
  return element;
}

int FirstSlotOf(const OrvanType::AdChannelAssets* ads, OrvanType::ShowAdType kind) {
  if (ads != nullptr) {
    for (const OrvanType::OrvanShowAD& record : ads->showAdList) {
      if (record.showAdType == kind) {
        return record.param;
      }
    }
  }
  return 0;
}

std::string FirstKeyOf(const OrvanType::AdChannelAssets* ads, OrvanType::ShowAdType kind) {
  if (ads != nullptr) {
    for (const OrvanType::OrvanShowAD& record : ads->showAdList) {
      if (record.showAdType == kind) {
        return record.key;
      }
    }
  }
  return "ban";
}

void BuildPlaceholders(SceneObject& board, OrvanAdManager::OrvanTestAds& harness) {
  harness.nativeBanner = Placeholder(board, "NativeBanner", {0.5f, 0}, {0, 90}, {1000, 150});
  harness.nativePatch = Placeholder(board, "NativePatch", {1, 0}, {-260, 330}, {380, 380});
  SceneObject& interstitial = OrvanUi::Fill(board, "NativeInterstitial");
  OrvanUi::Panel(interstitial, {0, 0, 0, 0.7f});
  interstitial.GetComponent<engine::UiImage>()->SetShape(engine::UiImage::Shape::Rect);
  Placeholder(interstitial, "Panel", {0.5f, 0.5f}, {0, 40}, {520, 520}).SetActive(true);
  SceneObject& close = OrvanUi::Element(interstitial, "Close", {0.5f, 0.5f}, {0, -300}, kButton);
  OrvanUi::Button(close, "关闭原生插屏", kButtonText, kFace, kFaceText)
      .OnClicked()
      .AddListener([&harness] { harness.CloseNativeInterstitial(); });
  interstitial.SetActive(false);
  harness.nativeInterstitial = interstitial;
}

void AddKeyColumn(SceneObject& board, const OrvanType::AdChannelAssets* ads,
                  OrvanAdManager::OrvanTestStatus& status) {
  Column keys(board, 270, "按键请求");
  if (ads == nullptr) {
    return;
  }
  for (const OrvanType::OrvanShowAD& record : ads->showAdList) {
    const std::string key = record.key;
    const bool rewarded = record.showAdType == OrvanType::ShowAdType::showRewardVideo;
    keys.Add("请求 " + key + " · " +
                 std::string(EnumNames::NameOf(EnumNames::kShowAdType, record.showAdType)),
             [key, rewarded, &status] {
               AdManager::Request(key, rewarded ? AdManager::Completion([&status] {
                                    status.rewards += AdTestScene::kVideoCoins;
                                  })
                                                : AdManager::Completion());
             });
  }
}

void AddHarnessColumn(SceneObject& board, OrvanAdManager::OrvanTestAds& harness, int slot) {
  Column native(board, 750, "占位原生广告");
  native.Add("原生横幅", [&harness] { harness.ShowNativeBanner(); });
  native.Add("关闭原生横幅", [&harness] { harness.CloseNativeBanner(); });
  native.Add("原生插屏", [&harness, slot] { harness.ShowNativeInterstitial(slot); });
  native.Add("原生贴片", [&harness] { harness.ShowNativePatch(); });
  native.Add("关闭原生贴片", [&harness] { harness.CloseNativePatch(); });
  native.Add("播放", [&harness] { harness.PlayVideo(); });
}

void AddOtherColumn(engine::Scene& scene, SceneObject& board, const std::string& banner) {
  Column other(board, 1230, "横幅与面板");
  other.Add("横幅 开", [banner] { AdManager::RequestBanner(banner, true); });
  other.Add("横幅 关", [banner] { AdManager::RequestBanner(banner, false); });
  other.Add("隐私政策").Owner().AddComponent<OrvanAdManager::OrvanBtn>().btnType =
      OrvanType::BtnType::PRIVACY;
  other.Add("适龄提示").Owner().AddComponent<OrvanAdManager::OrvanBtn>().btnType =
      OrvanType::BtnType::AGE;
  other.Add("返回键", [&scene] { scene.Service<engine::BackKey>().Press(); });
}

}  // namespace

AdTestScene::Parts AdTestScene::Build(engine::Scene& scene, const GameAssets& assets,
                                      const OrvanType::OrvanAdSettings& settings,
                                      const engine::PlatformServices& services) {
  Parts parts;
  const OrvanType::AdChannelAssets* ads = assets.Ads(settings.channel);
  scene.Build(OrvanAdManager::OrvanTestAds::kObjectName, [&](SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    root.AddComponent<engine::UiRect>().Stretch();
    root.AddComponent<engine::UiImage>(engine::UiImage::Shape::Rect, kBoard);
    SceneObject& title = OrvanUi::Element(root, "Title", {0, 1}, {520, -70}, {1000, 90});
    OrvanUi::Label(title, "广告测试", 56, engine::Color::White());
    SceneObject& line = OrvanUi::Element(root, "Status", {1, 1}, {-560, -70}, {1060, 70});
    parts.status = &line.AddComponent<OrvanAdManager::OrvanTestStatus>();
    parts.status->text = OrvanUi::Label(line, "", 34, engine::Color::White());
    parts.harness = &root.AddComponent<OrvanAdManager::OrvanTestAds>();
    parts.harness->ads = settings.standIn.testPictures;
    AddKeyColumn(root, ads, *parts.status);
    AddHarnessColumn(root, *parts.harness,
                     FirstSlotOf(ads, OrvanType::ShowAdType::showNativeInterstitialAd));
    AddOtherColumn(scene, root, FirstKeyOf(ads, OrvanType::ShowAdType::showBanner));
    BuildPlaceholders(root, *parts.harness);
  });
  parts.ads = AdsBuilder::Build(scene, assets, settings, services, kSceneName);
  return parts;
}

}  // namespace Common
