/*
 * Dresses a publisher panel in its store's look when it awakes, then serves its close and link
 * buttons. The look is picked by the ad manager's channel and remembered, so OpenLink later uses
 * the same one. Adapt applies it to whichever parts are set, and ends with Inset, where each
 * subclass chooses the rectangle that gets the margins. The looks must be set before the panel
 * awakes and must outlive it, since config_ points into them.
 */
#include "game/ads/OrvanPanel.h"

#include "engine/platform/UrlOpener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"

namespace OrvanAdManager {

// Panels are only ever enlarged, and only the screen's longer direction decides which side counts.
// On a 1920 x 1080 canvas in landscape a panel 800 high should reach 0.85 * 1080 = 918, so the
// scale is 918 / 800 = 1.1475.
float OrvanPanel::FitToScreen(glm::vec2 panelSize, glm::vec2 canvasSize, glm::vec2 screen) {
  if (screen.x > screen.y) {
    const float wanted = 0.85f * canvasSize.y;
    return panelSize.y < wanted ? wanted / panelSize.y : 1;
  }
  const float wanted = 0.8f * canvasSize.x;
  return panelSize.x < wanted ? wanted / panelSize.x : 1;
}

void OrvanPanel::Awake() {
  Adapt();
}

void OrvanPanel::Adapt() {
  if (configs == nullptr) {
    return;
  }
  const AdManager* manager = AdManager::InstanceOf(GetScene());
  config_ = &configs->ForChannel(manager != nullptr ? manager->channel : OrvanType::Channel::NONE);
  const OrvanType::OrvanPanelConfig& look = *config_;
  if (panel) {
    panel->SetColor(look.panelColor);
    engine::SceneObject& background = panel->Owner();
    if (auto* rect = background.GetComponent<engine::UiRect>()) {
      rect->SetSizeDelta(look.size);
    }
    // Against the canvas of the tools object this panel belongs to.
    const engine::UiView& view = GetScene().Service<engine::UiEventSystem>().View();
    const engine::UiCanvas* canvas = nullptr;
    // The nearest canvas at or above this object counts; with none, one unit is taken as one
    // pixel.
    for (engine::SceneObject* up = &Owner(); up != nullptr && canvas == nullptr;
         up = up->Parent()) {
      canvas = up->GetComponent<engine::UiCanvas>();
    }
    const float perUnit = canvas != nullptr ? canvas->ScaleFactor(view) : 1;
    // Dividing pixels by pixels per unit gives the canvas size in the same units as look.size.
    fitScale_ = FitToScreen(look.size, view.screenSize / perUnit, view.screenSize);
    background.SetLocalScale({fitScale_, fitScale_, 0});
  }
  if (close) {
    close->SetColor(look.closeColor);
  }
  if (content) {
    content->SetColor(look.color == OrvanType::OrvanWordColor::WHITE ? engine::Color::White()
                                                                     : engine::Color::Black());
    content->SetText(look.content);
  }
  if (link) {
    link->Owner().SetActive(!look.link.empty());
    if (auto* face = link->Owner().GetComponent<engine::UiImage>()) {
      face->SetColor(look.closeColor);
    }
    if (auto* text = link->Owner().GetComponentInChildren<engine::UiText>()) {
      text->SetText(look.linkText);
    }
  }
  Inset(look);
}

// With the anchors stretched over the parent, the size delta is the change from the parent's size
// and the position is the shift of the centre. Left 10 and right 30 give a width delta of -30 - 10
// = -40 and a shift of (10 - 30) / 2 = -10.
void OrvanPanel::InsetRect(engine::UiRect& rect, const OrvanType::OrvanPanelConfig& look) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  // Lower-left offset (left, bottom), upper-right offset (-right, -top).
  const glm::vec2 lower(static_cast<float>(look.left), static_cast<float>(look.bottom));
  const glm::vec2 upper(static_cast<float>(-look.right), static_cast<float>(-look.top));
  rect.SetSizeDelta(upper - lower);
  rect.SetAnchoredPosition((lower + upper) * 0.5f);
}

void OrvanPanel::ClosePanel() {
  Owner().SetActive(false);
}

void OrvanPanel::OpenLink() {
  if (config_ != nullptr && urlOpener != nullptr && !config_->link.empty()) {
    urlOpener->Open(config_->link);
  }
}

void OrvanPrivacyPolicy::Inset(const OrvanType::OrvanPanelConfig& look) {
  if (maskView) {
    InsetRect(*maskView, look);
  }
}

void OrvanAgeAppropriate::Inset(const OrvanType::OrvanPanelConfig& look) {
  if (content) {
    if (auto* rect = content->Owner().GetComponent<engine::UiRect>()) {
      InsetRect(*rect, look);
    }
  }
}

}  // namespace OrvanAdManager
