#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ads/OrvanPanelLooks.h"

namespace engine {
class UiButton;
class UiImage;
class UiRect;
class UiText;
class UrlOpener;
}  // namespace engine

namespace OrvanAdManager {

// A publisher panel (privacy policy, age tips): when created it takes the look of the ad
// manager's store from `configs` (another store keeps `configs.config`), draws its background at
// the look's size, grows it to fill 0.85 of the tools canvas's height in landscape (0.8 of its
// width otherwise) when smaller, colours its text and sets its close button and body text; the
// subclass then insets its text area. Its close button hides it; its link, when the look has
// one, is opened through the platform's URL opener, which opens web and store links only.
class OrvanPanel : public engine::Component {
 public:
  const OrvanType::OrvanPanelLooks* configs = nullptr;
  engine::Ref<engine::UiText> content;
  engine::Ref<engine::UiImage> panel;
  engine::Ref<engine::UiImage> close;
  engine::Ref<engine::UiButton> link;
  engine::UrlOpener* urlOpener = nullptr;

  // The look in use, once created.
  const OrvanType::OrvanPanelConfig& Config() const { return *config_; }
  float FitScale() const { return fitScale_; }

  void ClosePanel();
  void OpenLink();

  // The scale that fits a panel of `panelSize` to a canvas of `canvasSize` on a screen of
  // `screen` pixels (1 when it is large enough already).
  static float FitToScreen(glm::vec2 panelSize, glm::vec2 canvasSize, glm::vec2 screen);

 protected:
  void Awake() override;
  // Insets the text area by the look's insets.
  virtual void Inset(const OrvanType::OrvanPanelConfig& look) = 0;
  static void InsetRect(engine::UiRect& rect, const OrvanType::OrvanPanelConfig& look);

 private:
  void Adapt();

  const OrvanType::OrvanPanelConfig* config_ = nullptr;
  float fitScale_ = 1;
};

// The privacy policy: its text scrolls in `maskView`, which is inset.
class OrvanPrivacyPolicy : public OrvanPanel {
 public:
  engine::Ref<engine::UiRect> maskView;

 protected:
  void Inset(const OrvanType::OrvanPanelConfig& look) override;
};

// The age-appropriateness tips: the text itself is inset.
class OrvanAgeAppropriate : public OrvanPanel {
 protected:
  void Inset(const OrvanType::OrvanPanelConfig& look) override;
};

}  // namespace OrvanAdManager
