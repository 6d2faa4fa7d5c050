/*
 * Builds a screen of buttons for trying out the ad calls by hand. Build creates a full-size board
 * with a title and a status line, adds three columns of buttons and hidden placeholder pictures,
 * then has AdsBuilder create the ad objects. The buttons either send requests to AdManager or call
 * the harness component on the board. Status and harness must exist before the columns, because
 * the button actions keep references to them.
 */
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

// Button size and row distance belong together: 92 less the height of 78 leaves 14 units between
// buttons. The columns start at x 60, 560 and 1060, so a width of 440 leaves 60 between them.
constexpr glm::vec2 kButton{440, 78};
constexpr float kButtonText = 32;
constexpr float kRowStep = 92;

// A column of buttons under a heading, from the top of the board.
class Column {
 public:
  // The column is only a helper for placing elements and can go once they are built, since they
  // live under the board. It keeps references to the board and the look, so both must outlive it.
  Column(SceneObject& board, const OrvanType::OrvanTestLook& look, float x,
         const std::string& heading)
      : board_(board), look_(look), x_(x) {
    SceneObject& title = OrvanUi::Element(board, "Heading", {0, 1}, {x, -140}, {kButton.x, 60});
    OrvanUi::Label(title, heading, kButtonText, {1.0f, 0.79f, 0.25f, 1});
  }

  // `name` is the element's object name (one word, for scripts); `text` its label.
  engine::UiButton& Add(const std::string& name, const std::string& text,
                        std::function<void()> action = {}) {
    SceneObject& element = OrvanUi::Element(board_, name, {0, 1}, {x_, y_}, kButton);
    auto& button = OrvanUi::Button(element, text, kButtonText, look_.face, look_.faceText);
    // An empty action adds no listener. The privacy and age buttons use this, as their behaviour
    // comes from a component added to the returned button's object.
    if (action) {
      button.OnClicked().AddListener(std::move(action));
    }
    // Each call moves the next button down: the first sits at y -220, the second at -312, the
    // third at -404.
    y_ -= kRowStep;
    return button;
  }

 private:
  SceneObject& board_;
  const OrvanType::OrvanTestLook& look_;
  float x_;
  float y_ = -220;
};

// A placeholder screen object with an image, hidden until the harness shows it.
SceneObject& Placeholder(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size) {
  SceneObject& element = OrvanUi::Element(parent, name, anchor, offset, size);
  element.AddComponent<engine::UiImage>(engine::UiImage::Shape::Icon, engine::Color::White());
  element.SetActive(false);
  return element;
}

// Returns the first record of the kind in list order, or null when there is no ad list or no
// match, so callers need a fallback.
const OrvanType::OrvanShowAD* FirstOf(const OrvanType::AdChannelAssets* ads,
                                      OrvanType::ShowAdType kind) {
  if (ads != nullptr) {
    for (const OrvanType::OrvanShowAD& record : ads->showAdList) {
      if (record.showAdType == kind) {
        return &record;
      }
    }
  }
  return nullptr;
}

void BuildPlaceholders(SceneObject& board, const OrvanType::OrvanTestLook& look,
                       OrvanAdManager::OrvanTestAds& harness) {
  harness.nativeBanner = Placeholder(board, "NativeBanner", {0.5f, 0}, {0, 20}, {1000, 150});
  harness.nativePatch = Placeholder(board, "NativePatch", {1, 0}, {-40, 200}, {300, 300});
  SceneObject& interstitial = OrvanUi::Fill(board, "NativeInterstitial");
  OrvanUi::Panel(interstitial, {0, 0, 0, 0.7f});
  // The image is fetched without a null test, so this relies on Panel having added one to the
  // object.
  interstitial.GetComponent<engine::UiImage>()->SetShape(engine::UiImage::Shape::Rect);
  // Placeholder returns its element hidden. This one is switched on because its parent is hidden
  // as a whole and should bring the picture along when shown.
  Placeholder(interstitial, "Panel", {0.5f, 0.5f}, {0, 40}, {520, 520}).SetActive(true);
  SceneObject& close = OrvanUi::Element(interstitial, "Close", {0.5f, 0.5f}, {0, -300}, kButton);
  // The harness is captured by reference, which holds because it is a component of the board that
  // also carries this button.
  OrvanUi::Button(close, look.closeNativeInterstitial, kButtonText, look.face, look.faceText)
      .OnClicked()
      .AddListener([&harness] { harness.CloseNativeInterstitial(); });
  interstitial.SetActive(false);
  harness.nativeInterstitial = interstitial;
}

void AddKeyColumn(SceneObject& board, const OrvanType::OrvanTestLook& look,
                  const OrvanType::AdChannelAssets* ads, OrvanAdManager::OrvanTestStatus& status) {
  Column keys(board, look, 60, look.keys);
  // A channel without ad assets still gets the column heading, just with no request buttons below
  // it.
  if (ads == nullptr) {
    return;
  }
  for (const OrvanType::OrvanShowAD& record : ads->showAdList) {
    // The key is copied into the button's action, so a later press does not depend on the record
    // still being there.
    const std::string key = record.key;
    // The completion stays empty except for reward videos, where finishing adds kVideoCoins to the
    // total on the status line.
    AdManager::Completion reward;
    if (record.showAdType == OrvanType::ShowAdType::showRewardVideo) {
      reward = [&status] { status.rewards += AdTestScene::kVideoCoins; };
    }
    keys.Add("Request." + key,
             look.request + " " + key + " · " +
                 std::string(EnumNames::NameOf(EnumNames::kShowAdType, record.showAdType)),
             [key, reward] { AdManager::Request(key, reward); });
  }
}

void AddHarnessColumn(SceneObject& board, const OrvanType::OrvanTestLook& look,
                      OrvanAdManager::OrvanTestAds& harness, int slot) {
  Column native(board, look, 560, look.native);
  native.Add("NativeBannerShow", look.nativeBanner, [&harness] { harness.ShowNativeBanner(); });
  native.Add("NativeBannerClose", look.closeNativeBanner,
             [&harness] { harness.CloseNativeBanner(); });
  // The slot is captured by value: it is a parameter of this function and would be gone by the
  // time the button is pressed.
  native.Add("NativeInterstitialShow", look.nativeInterstitial,
             [&harness, slot] { harness.ShowNativeInterstitial(slot); });
  native.Add("NativePatchShow", look.nativePatch, [&harness] { harness.ShowNativePatch(); });
  native.Add("NativePatchClose", look.closeNativePatch, [&harness] { harness.CloseNativePatch(); });
  native.Add("PlayVideo", look.play, [&harness] { harness.PlayVideo(); });
}

void AddOtherColumn(engine::Scene& scene, SceneObject& board,
                    const OrvanType::OrvanAdSettings& settings, const std::string& banner) {
  const OrvanType::OrvanTestLook& look = settings.testHarness;
  Column other(board, look, 1060, look.others);
  // Both buttons hold their own copy of the banner key and differ only in the flag that turns the
  // banner on or off.
  other.Add("BannerOn", look.bannerOn, [banner] { AdManager::RequestBanner(banner, true); });
  other.Add("BannerOff", look.bannerOff, [banner] { AdManager::RequestBanner(banner, false); });
  other.Add("Privacy", settings.privacyButton)
      .Owner()
      .AddComponent<OrvanAdManager::OrvanBtn>()
      .btnType = OrvanType::BtnType::PRIVACY;
  other.Add("Age", settings.ageButton).Owner().AddComponent<OrvanAdManager::OrvanBtn>().btnType =
      OrvanType::BtnType::AGE;
  // Sends a back key press through the scene's service, so back handling can be tried without a
  // physical key.
  other.Add("BackKey", look.backKey, [&scene] { scene.Service<engine::BackKey>().Press(); });
}

}  // namespace

AdTestScene::Parts AdTestScene::Build(engine::Scene& scene, const GameAssets& assets,
                                      const OrvanType::OrvanAdSettings& settings,
                                      const engine::PlatformServices& services) {
  Parts parts;
  const OrvanType::OrvanTestLook& look = settings.testHarness;
  // May be null when the channel has no assets. FirstOf and AddKeyColumn both accept that.
  const OrvanType::AdChannelAssets* ads = assets.Ads(settings.channel);
  const OrvanType::OrvanShowAD* native =
      FirstOf(ads, OrvanType::ShowAdType::showNativeInterstitialAd);
  const OrvanType::OrvanShowAD* banner = FirstOf(ads, OrvanType::ShowAdType::showBanner);
  scene.Build(OrvanAdManager::OrvanTestAds::kObjectName, [&](SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    root.AddComponent<engine::UiRect>().Stretch();
    root.AddComponent<engine::UiImage>(engine::UiImage::Shape::Rect, look.board);
    SceneObject& title = OrvanUi::Element(root, "Title", {0, 1}, {60, -40}, {440, 80});
    OrvanUi::Label(title, look.title, 56, engine::Color::White());
    SceneObject& line = OrvanUi::Element(root, "Status", {1, 1}, {-60, -50}, {1100, 60});
    parts.status = &line.AddComponent<OrvanAdManager::OrvanTestStatus>();
    // The status line keeps a pointer into the settings, so they must outlive this screen.
    parts.status->look = &look;
    parts.status->text = OrvanUi::Label(line, "", 34, engine::Color::White());
    parts.harness = &root.AddComponent<OrvanAdManager::OrvanTestAds>();
    parts.harness->ads = settings.standIn.testPictures;
    AddKeyColumn(root, look, ads, *parts.status);
    // Without a native interstitial record the harness gets slot 0, and without a banner record
    // the banner buttons use the key "ban", so both columns are complete even with no ad list.
    AddHarnessColumn(root, look, *parts.harness, native != nullptr ? native->param : 0);
    AddOtherColumn(scene, root, settings, banner != nullptr ? banner->key : "ban");
    // The placeholders are added after the columns, and this call also fills in the harness
    // references that the column buttons act on when pressed.
    BuildPlaceholders(root, look, *parts.harness);
  });
  parts.ads = AdsBuilder::Build(scene, assets, settings, services, kSceneName);
  return parts;
}

}  // namespace Common
