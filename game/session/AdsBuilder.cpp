/*
 * Assembles the ad layer of a scene as a chain in which each object is handed the one made before
 * it. The native bridge comes from the platform services or, when they carry none, from an
 * OrvanDesktopSdk component; an OrvanBridge takes it, and the AdManager gets that bridge along
 * with its settings and channel assets. If the settings turn the publisher tools on, two panel
 * templates, a tools canvas and two corner buttons follow. The panels keep pointers into the asset
 * catalogue, which must therefore outlive them. Parts returns pointers to what was built and null
 * for the rest.
 */
#include "game/session/AdsBuilder.h"

#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModal.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanAdSettings.h"
#include "game/ads/OrvanBridge.h"
#include "game/ads/OrvanBtn.h"
#include "game/ads/OrvanDesktopSdk.h"
#include "game/ads/OrvanPanel.h"
#include "game/ads/OrvanTools.h"
#include "game/ads/OrvanUi.h"
#include "game/session/GameAssets.h"
#include "game/ui/PromoPanelController.h"

namespace Common {
namespace {

using engine::SceneObject;
using OrvanAdManager::OrvanUi;

constexpr int kToolsSortOrder = 800;  // over the game's panels, under the ads
constexpr float kBodyTextSize = 40;
constexpr glm::vec2 kCloseSize{84, 84};
const engine::Color kBackdrop{0, 0, 0, 0.55f};

// The parts both panel templates share: a dimmed backdrop taking every press, the background,
// its close button and, for a look with a link, the link button.
template <typename Panel>
Panel& BuildPanel(SceneObject& root, const OrvanType::OrvanPanelLooks& looks,
                  engine::UrlOpener* urlOpener) {
  root.AddComponent<engine::UiRect>().Stretch();
  OrvanUi::Panel(root, kBackdrop);
  // The image fetched here is the one OrvanUi::Panel has just put on the root, so this line must
  // follow that call.
  root.GetComponent<engine::UiImage>()->SetShape(engine::UiImage::Shape::Rect);
  SceneObject& background = OrvanUi::Element(root, "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 800});
  OrvanUi::Panel(background, engine::Color::White());
  auto& panel = root.AddComponent<Panel>();
  // Only the address is stored, so `looks` has to be the catalogue's own member and not a
  // temporary copy.
  panel.configs = &looks;
  panel.urlOpener = urlOpener;
  panel.panel = background.GetComponent<engine::UiImage>();
  SceneObject& close = OrvanUi::Element(background, "PanelClose", {1, 1}, {-60, -60}, kCloseSize);
  auto& closeButton = OrvanUi::Button(close, "×", kBodyTextSize * 1.4f, engine::Color::White(),
                                      engine::Color::White());
  // The listeners capture the panel component by reference; buttons and panel belong to the same
  // object tree, rooted at `root`.
  closeButton.OnClicked().AddListener([&panel] { panel.ClosePanel(); });
  // The back action goes through the same ClosePanel as the close button, so closing logic has one
  // place to change.
  root.AddComponent<engine::UiModal>().SetBack([&panel] { panel.ClosePanel(); });
  panel.close = close.GetComponent<engine::UiImage>();
  // Above the bottom edge, where a banner ad may cover the screen.
  SceneObject& link = OrvanUi::Element(background, "Link", {0.5f, 0}, {0, 220}, {520, 72});
  // The caption starts empty; the button is handed to the panel below, which is given the looks
  // and the opener it needs for the link.
  auto& linkButton = OrvanUi::Button(link, "", kBodyTextSize * 0.8f, engine::Color::White(),
                                     engine::Color::White());
  linkButton.OnClicked().AddListener([&panel] { panel.OpenLink(); });
  panel.link = linkButton;
  return panel;
}

engine::UiText& BodyText(SceneObject& parent) {
  engine::UiText& text =
      OrvanUi::Label(OrvanUi::Fill(parent, "Content"), "", kBodyTextSize, engine::Color::Black());
  text.SetAlignment(engine::UiText::Align::UpperLeft);
  return text;
}

// The templates outlive this call: they keep the catalogue (which outlives the scene) and the
// platform's URL opener, not the services record.
void AddPanelTemplates(engine::Scene& scene, const GameAssets& assets,
                       engine::UrlOpener* urlOpener) {
  scene.Templates().Add(
      OrvanAdManager::OrvanTools::kPrivacyTemplate, [&assets, urlOpener](SceneObject& root) {
        auto& panel =
            BuildPanel<OrvanAdManager::OrvanPrivacyPolicy>(root, assets.privacyPolicy, urlOpener);
        // The policy text is nested in a MaskView element whose rect the panel keeps, while the
        // age panel puts its text straight on the background.
        SceneObject& mask = OrvanUi::Fill(panel.panel->Owner(), "MaskView");
        panel.maskView = mask.GetComponent<engine::UiRect>();
        panel.content = BodyText(mask);
      });
  scene.Templates().Add(
      OrvanAdManager::OrvanTools::kAgeTemplate, [&assets, urlOpener](SceneObject& root) {
        auto& panel =
            BuildPanel<OrvanAdManager::OrvanAgeAppropriate>(root, assets.ageAppropriate, urlOpener);
        panel.content = BodyText(panel.panel->Owner());
      });
}

// The privacy and age buttons in the corner of the promo panel, in its container so they show
// and hide with it.
void AddPromoButtons(engine::Scene& scene, const OrvanType::OrvanAdSettings& settings) {
  // The promo panel must already be in the scene when the ad layer is built. Without it, or
  // without its container, no buttons are made, though the templates and the tools object still
  // exist.
  auto* panel = scene.FindComponent<UserInterface::PromoPanelController>();
  SceneObject* promo = panel != nullptr ? panel->panelContainer.Get() : nullptr;
  if (promo == nullptr) {
    return;
  }
  SceneObject& strip = scene.CreateObject("PublisherButtons", promo);
  // At 799 the strip sorts one step below the tools canvas at 800, so the buttons stay under what
  // that canvas shows.
  strip.AddComponent<engine::UiCanvas>().SetSortOrder(kToolsSortOrder - 1);
  strip.AddComponent<engine::UiRect>().Stretch();
  const std::pair<const char*, OrvanType::BtnType> buttons[] = {
      {"PrivacyButton", OrvanType::BtnType::PRIVACY}, {"AgeButton", OrvanType::BtnType::AGE}};
  float x = 40;
  for (const auto& [text, type] : buttons) {
    SceneObject& element = OrvanUi::Element(strip, text, {0, 1}, {x, -40}, {240, 72});
    const std::string& label =
        type == OrvanType::BtnType::PRIVACY ? settings.privacyButton : settings.ageButton;
    OrvanUi::Button(element, label, 34, {1, 1, 1, 0.85f}, {0.15f, 0.2f, 0.3f, 1});
    element.AddComponent<OrvanAdManager::OrvanBtn>().btnType = type;
    // The step is the button width of 240 plus a gap of 30: the first button is placed at x = 40,
    // the second at 310.
    x += 270;
  }
}

void BuildTools(engine::Scene& scene, const GameAssets& assets,
                const OrvanType::OrvanAdSettings& settings,
                const engine::PlatformServices& services, AdsBuilder::Parts& parts) {
  // Both templates are registered before the OrvanTools object is created, so they are in place
  // from its first moment.
  AddPanelTemplates(scene, assets, services.urlOpener);
  scene.Build(OrvanAdManager::OrvanTools::kObjectName, [&](SceneObject& root) {
    root.AddComponent<engine::UiCanvas>().SetSortOrder(kToolsSortOrder);
    root.AddComponent<engine::UiRect>().Stretch();
    parts.tools = &root.AddComponent<OrvanAdManager::OrvanTools>();
  });
  AddPromoButtons(scene, settings);
}

}  // namespace

AdsBuilder::Parts AdsBuilder::Build(engine::Scene& scene, const GameAssets& assets,
                                    const OrvanType::OrvanAdSettings& settings,
                                    const engine::PlatformServices& services,
                                    const std::string& sceneName) {
  Parts parts;
  engine::NativeBridge* native = services.nativeBridge;
  if (native == nullptr) {
    scene.Build("OrvanDesktopSdk", [&](engine::SceneObject& root) {
      parts.standIn = &root.AddComponent<OrvanAdManager::OrvanDesktopSdk>();
      parts.standIn->look = settings.standIn;
      parts.standIn->quitGame = services.quit;
    });
    // Relies on scene.Build having run its callback before returning: parts.standIn is set in
    // there and would otherwise still be null.
    native = parts.standIn;
  }
  scene.Build("OrvanAdBridge", [&](engine::SceneObject& root) {
    parts.bridge = &root.AddComponent<OrvanAdManager::OrvanBridge>();
    parts.bridge->native = native;
    parts.bridge->appInfo = services.appInfo;
  });
  // Built after the bridge because the callback copies parts.bridge, which is null until then.
  scene.Build("AdManager", [&](engine::SceneObject& root) {
    auto& manager = root.AddComponent<OrvanAdManager::AdManager>();
    // The cast selects the tuning base of the manager, so the assignment fills those fields and
    // leaves the rest of the component alone.
    static_cast<OrvanAdManager::AdManagerTuning&>(manager) = settings;
    manager.channelAssets = assets.Ads(settings.channel);
    manager.bridge = parts.bridge;
    manager.sceneName = sceneName;
    parts.manager = &manager;
  });
  // With the flag off, parts.tools stays null, so callers have to check it before use.
  if (settings.orvanTools) {
    BuildTools(scene, assets, settings, services, parts);
  }
  return parts;
}

}  // namespace Common
