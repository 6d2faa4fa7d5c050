/*
 * Checks the publisher's privacy and age panels, the buttons that open them or request ads, and
 * the arithmetic that fits them to the screen. The fixture lets AdsBuilder assemble the real parts
 * from assets made up here, on a 1920 x 1080 view, with a recording Java side and URL opener in
 * place of the device. A click or message goes through the tools object, which makes a panel on
 * first use and keeps it, while ad buttons go on to the ad manager and end as recorded calls. The
 * scaling and config reading tests need no scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/platform/MemoryNativeBridge.h"
#include "engine/platform/NullUrlOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanAdSettings.h"
#include "game/ads/OrvanBtn.h"
#include "game/ads/OrvanPanel.h"
#include "game/ads/OrvanTools.h"
#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/session/AdsBuilder.h"
#include "game/session/GameAssets.h"
#include "game/ui/PromoPanelController.h"

namespace {

using OrvanAdManager::OrvanBtn;
using OrvanAdManager::OrvanPanel;
using OrvanAdManager::OrvanTools;
using OrvanType::BtnType;
using OrvanType::Channel;

// Looks that tell the stores apart by their text, colour and insets.
OrvanType::OrvanPanelLooks Looks(const std::string& panel) {
  OrvanType::OrvanPanelLooks looks;
  // This order has to match the order of the configs, because the look tests expect each channel
  // to find its own name in the text. The left insets become 10, 20, 30 and 40; HUAWEI and VIVO
  // get black text, XIAOMI and OPPO white.
  const char* stores[] = {"HUAWEI", "XIAOMI", "VIVO", "OPPO"};
  for (size_t i = 0; i < 4; ++i) {
    auto& look = looks.configs[i];
    look.content = panel + " " + stores[i];
    look.left = static_cast<int>(10 * (i + 1));
    look.top = 100;
    look.color = i % 2 == 0 ? OrvanType::OrvanWordColor::BLACK : OrvanType::OrvanWordColor::WHITE;
  }
  // Index 3 is OPPO, the one look given a link here, so tests of the link have to build that
  // channel.
  looks.configs[3].link = "https://example.org/privacy";
  looks.configs[3].linkText = "全文";
  // Used for a channel that has no look of its own, such as TOPON below.
  looks.config.content = panel + " default";
  return looks;
}

class OrvanPanelTest : public testing::Test {
 protected:
  // Order matters: the promo panel with its container has to exist before AdsBuilder runs, because
  // the publisher buttons are placed inside that container. The closing frame lets the parts
  // start, and their start-up calls are then dropped.
  void Build(Channel channel) {
    assets.privacyPolicy = Looks("privacy");
    assets.ageAppropriate = Looks("age");
    OrvanType::AdChannelAssets ads;
    ads.channel = channel;
    OrvanType::OrvanShowAD video;
    video.key = "video";
    video.showAdType = OrvanType::ShowAdType::showRewardVideo;
    video.param = 3;
    OrvanType::OrvanShowAD icon;
    icon.key = "ico";
    icon.showAdType = OrvanType::ShowAdType::showIcon;
    icon.param = 4;
    ads.showAdList = {video, icon};
    assets.ads.push_back(ads);
    settings.channel = channel;
    services.nativeBridge = &native;
    services.urlOpener = &opener;
    scene.Service<engine::UiEventSystem>().SetView(engine::UiView{{1920, 1080}});
    scene.Build("PromoPanel", [](engine::SceneObject& root) {
      root.AddComponent<UserInterface::PromoPanelController>().panelContainer =
          root.GetScene().CreateObject("Container", &root);
    });
    parts = Common::AdsBuilder::Build(scene, assets, settings, services, "Game");
    scene.Step(0.1f);
    native.TakeCalls();
  }

  // Passes null through, so a test can assert on the result even when the panel was not made.
  OrvanPanel* Panel(engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<OrvanPanel>() : nullptr;
  }

  // The fields are set while the object is being built, before the frame in which the button
  // settles what it shows and whether it can be clicked. The scene owns the component, so the
  // reference holds as long as the object does.
  OrvanBtn& Button(BtnType type, Channel channel, bool isActive = true) {
    OrvanBtn* made = nullptr;
    scene.Build("Button", [&](engine::SceneObject& root) {
      root.AddComponent<engine::UiRect>();
      made = &root.AddComponent<OrvanBtn>();
      made->btnType = type;
      made->channel = channel;
      made->isActive = isActive;
    });
    scene.Step(0.1f);
    return *made;
  }

  engine::LogCapture log;
  engine::Scene scene;
  engine::MemoryNativeBridge native;
  engine::NullUrlOpener opener;
  engine::PlatformServices services;
  Common::GameAssets assets;
  OrvanType::OrvanAdSettings settings;
  Common::AdsBuilder::Parts parts;
};

TEST(OrvanToolsMatch, FollowsTheLargerSideOfTheScreen) {
  // The value is 1 - 1920 / larger side: a side of 2340 gives about 0.18 and one of 2400 gives
  // 0.2, whichever way the screen is turned. For 1280 it would be -0.5, which is held at 0.
  EXPECT_FLOAT_EQ(OrvanTools::Match({1920, 1080}), 0);
  EXPECT_NEAR(OrvanTools::Match({2340, 1080}), 1 - 1920.0f / 2340, 1e-6f);
  EXPECT_NEAR(OrvanTools::Match({1080, 2400}), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(OrvanTools::Match({1280, 720}), 0);  // a smaller screen keeps matching width
}

TEST(OrvanPanelFit, GrowsASmallPanelToTheScreenAndKeepsALargeOne) {
  // In landscape the height decides: 0.85 x 1080 = 918, so a panel 600 high grows by 1.53. One
  // 1000 high would come out at 0.918 and stays at 1, as panels are not shrunk. In portrait the
  // width decides: 0.8 x 1080 = 864, and 864 / 600 = 1.44.
  EXPECT_FLOAT_EQ(OrvanPanel::FitToScreen({1200, 600}, {1920, 1080}, {1920, 1080}),
                  0.85f * 1080 / 600);
  EXPECT_FLOAT_EQ(OrvanPanel::FitToScreen({1200, 1000}, {1920, 1080}, {1920, 1080}), 1);
  EXPECT_FLOAT_EQ(OrvanPanel::FitToScreen({600, 1000}, {1080, 1920}, {1080, 1920}),
                  0.8f * 1080 / 600);
}

TEST_F(OrvanPanelTest, OpeningTwiceMakesOnePanelAndReopensIt) {
  Build(Channel::OPPO);
  ASSERT_NE(parts.tools, nullptr);
  EXPECT_EQ(scene.Find("OrvanTools"), &parts.tools->Owner());
  ASSERT_TRUE(OrvanTools::Send(scene, "ShowPrivacyPolicy"));
  engine::SceneObject* first = parts.tools->PrivacyPolicyObj();
  ASSERT_NE(first, nullptr);
  // Closing only deactivates the object, which is why the next message can bring back the same one
  // instead of adding a second child.
  Panel(first)->ClosePanel();
  EXPECT_FALSE(first->ActiveSelf());
  OrvanTools::Send(scene, "ShowPrivacyPolicy");
  EXPECT_EQ(parts.tools->PrivacyPolicyObj(), first);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(parts.tools->Owner().ChildCount(), 1u);
  // The result tells the caller whether the message was known.
  EXPECT_FALSE(OrvanTools::Send(scene, "ShowSomethingElse"));
}

struct StoreLook {
  Channel channel;
  // Serves as the test's name and as the ending of the text that Looks wrote for this store.
  const char* name;
};

class OrvanPanelLookTest : public OrvanPanelTest, public testing::WithParamInterface<StoreLook> {};

TEST_P(OrvanPanelLookTest, EachStoreGetsItsLookTextColourAndInsets) {
  const std::string name = GetParam().name;
  Build(GetParam().channel);
  // Both panels are opened in one scene, so a mix-up between the two sets of looks would show in
  // the texts.
  parts.tools->ShowPrivacyPolicy();
  parts.tools->ShowAgeAppropriateTips();
  OrvanPanel* privacy = Panel(parts.tools->PrivacyPolicyObj());
  OrvanPanel* age = Panel(parts.tools->AgeAppropriateTipsObj());
  ASSERT_NE(privacy, nullptr);
  ASSERT_NE(age, nullptr);
  EXPECT_EQ(privacy->content->Text(), "privacy " + name);
  EXPECT_EQ(age->content->Text(), "age " + name);
  const OrvanType::OrvanPanelConfig& look = age->Config();
  EXPECT_EQ(age->content->GetColor().r, look.color == OrvanType::OrvanWordColor::WHITE ? 1 : 0);
  const engine::UiRect& text = *age->content->Owner().GetComponent<engine::UiRect>();
  // The text stretches with its parent, so its size delta is the negative sum of the insets: a
  // left inset of 10 makes it 10 narrower than the parent, before the right one is taken off. The
  // mask does the same with top and bottom.
  EXPECT_FLOAT_EQ(text.SizeDelta().x, static_cast<float>(-look.left - look.right));
  const auto* mask = parts.tools->PrivacyPolicyObj()->Find("Panel/MaskView");
  EXPECT_FLOAT_EQ(mask->GetComponent<engine::UiRect>()->SizeDelta().y,
                  static_cast<float>(-look.top - look.bottom));
  // A 1200 x 800 look fills 0.85 of the 1080 high canvas.
  EXPECT_FLOAT_EQ(privacy->FitScale(), 0.85f * 1080 / 800);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, OrvanPanelLookTest,
    testing::Values(StoreLook{Channel::HUAWEI, "HUAWEI"}, StoreLook{Channel::XIAOMI, "XIAOMI"},
                    StoreLook{Channel::VIVO, "VIVO"}, StoreLook{Channel::OPPO, "OPPO"},
                    StoreLook{Channel::TOPON, "default"}),
    [](const testing::TestParamInfo<StoreLook>& param) { return std::string(param.param.name); });

TEST_F(OrvanPanelTest, LinkOpensThroughTheUrlOpenerOnlyForLooksWithOne) {
  Build(Channel::OPPO);
  parts.tools->ShowPrivacyPolicy();
  OrvanPanel* privacy = Panel(parts.tools->PrivacyPolicyObj());
  ASSERT_TRUE(privacy->link->Owner().ActiveSelf());
  // Calls the handler directly, so no pointer event has to be aimed at the link.
  privacy->link->OnClick();
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.org/privacy"});
}

TEST(OrvanPanelConfigRead, RefusesLinksThatAreNotWebOrStoreLinks) {
  // One local file, one script and one web address broken by a space: the scheme alone is not
  // enough to pass.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "https://a b"}) {
    SCOPED_TRACE(link);
    Common::AssetErrors errors;
    // Both images are named so that the link is the only thing left to complain about, which makes
    // the count of 1 meaningful.
    const nlohmann::json file = {{"close", "c.png"}, {"panel", "p.png"}, {"link", link}};
    Common::AssetReader reader(file, errors, "panels/PrivacyPolicy/OPPO.json", "");
    OrvanType::OrvanPanelConfig::Read(reader);
    EXPECT_EQ(errors.Count(), 1u);
  }
}

TEST_F(OrvanPanelTest, ButtonsOfAnotherStoreOnlyShowOrHide) {
  Build(Channel::OPPO);
  OrvanBtn& hidden = Button(BtnType::PRIVACY, Channel::VIVO, false);
  EXPECT_FALSE(hidden.Owner().ActiveSelf());
  OrvanBtn& shown = Button(BtnType::PRIVACY, Channel::VIVO, true);
  EXPECT_TRUE(shown.Owner().ActiveSelf());
  // Without a button component the object is visible but has nothing to click, so it cannot open
  // this store's panel by mistake.
  EXPECT_EQ(shown.Owner().GetComponent<engine::UiButton>(), nullptr);
  OrvanBtn& mine = Button(BtnType::AGE, Channel::OPPO);
  mine.Owner().GetComponent<engine::UiButton>()->OnClick();
  ASSERT_NE(parts.tools->AgeAppropriateTipsObj(), nullptr);
  // The button's type picks the panel, and the other one is not made along the way.
  EXPECT_EQ(parts.tools->PrivacyPolicyObj(), nullptr);
}

TEST_F(OrvanPanelTest, PromoPanelHasThePrivacyAndAgeButtons) {
  Build(Channel::OPPO);
  engine::SceneObject* privacy =
      scene.Find("PromoPanel")->Find("Container/PublisherButtons/PrivacyButton");
  ASSERT_NE(privacy, nullptr);
  privacy->GetComponent<engine::UiButton>()->OnClick();
  EXPECT_NE(parts.tools->PrivacyPolicyObj(), nullptr);
}

TEST_F(OrvanPanelTest, AdButtonRequestsItsKeyAndTheSecondOnCompletion) {
  Build(Channel::OPPO);
  // An ad button works with no channel set, unlike the panel buttons, which have to belong to the
  // current store.
  OrvanBtn& button = Button(BtnType::AD_CLICK_EVENT, Channel::NONE);
  // Set after the button has started, which works because the keys are read at the click. Clearing
  // callBack further down relies on the same thing.
  button.key = "video";
  button.callBack = "ico";
  button.Owner().GetComponent<engine::UiButton>()->OnClick();
  scene.Step(0.1f);
  EXPECT_EQ(native.TakeCalls(), std::vector<std::string>{"showRewardVideo(3)"});
  native.Send("SDKManager", "onAdComplete", R"({"type":"40","param":"3","msg":""})");
  // Two frames: one delivers the report and runs the completion, which requests the second key,
  // and the next leaves time for that request to be shown.
  scene.Step(0.1f);
  scene.Step(0.1f);
  EXPECT_EQ(native.TakeCalls(), std::vector<std::string>{"showSpecAd(4)"});

  button.callBack.clear();  // only its own ad
  button.Owner().GetComponent<engine::UiButton>()->OnClick();
  scene.Step(0.1f);
  native.Send("SDKManager", "onAdComplete", R"({"type":"40","param":"3","msg":""})");
  // The same two frames as above, so a second ad would have had time to appear.
  scene.Step(0.1f);
  scene.Step(0.1f);
  EXPECT_EQ(native.TakeCalls(), std::vector<std::string>{"showRewardVideo(3)"});
}

TEST_F(OrvanPanelTest, AccompanyingButtonRequestsEachTimeItIsEnabled) {
  Build(Channel::OPPO);
  OrvanBtn* button = nullptr;
  scene.Build("Accompanying", [&](engine::SceneObject& root) {
    button = &root.AddComponent<OrvanBtn>();
    button->btnType = BtnType::ACCOMPANYING;
    button->key = "ico";
  });
  scene.Step(0.1f);
  // Building the object enabled it once already, and switching it off and on enables it again.
  // That makes the two expected calls, with no click involved.
  button->Owner().SetActive(false);
  button->Owner().SetActive(true);
  scene.Step(0.1f);
  EXPECT_EQ(native.TakeCalls(), (std::vector<std::string>{"showSpecAd(4)", "showSpecAd(4)"}));
}

}  // namespace
