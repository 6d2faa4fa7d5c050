#include "game/ui/HudSettingsWindow.h"

#include "engine/platform/GraphicsSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiToggle.h"
#include "game/ads/AdManager.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/ButtonFeedback.h"

namespace UserInterface {

namespace {

constexpr float kScaleTime = 0.3f;

void PlayMainMelody() {
  using SoundManagerCode::SoundManager;
  static const SoundManager::KeepPlaying kForever = [] { return true; };
  if (SoundManager::PlaySomeSoundContinuous.HasSubscribers()) {
    SoundManager::PlaySomeSoundContinuous.Raise(SoundManagerCode::SoundType::MainMelody, kForever);
  }
}

void SetActive(engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) {
    o->SetActive(active);
  }
}

}  // namespace

void HudSettingsWindow::BindControls() {
  for (std::size_t i = 0; i < parts_.sceneScaleButtons.size(); ++i) {
    if (engine::UiButton* button = parts_.sceneScaleButtons[i].Get()) {
      button->OnClicked().RemoveAllListeners();
      button->OnClicked().AddListener([this, i] { SelectSceneScale(i); });
    }
  }
  for (engine::Ref<engine::UiToggle>* ref : {&parts_.music, &parts_.sound, &parts_.vibration}) {
    if (engine::UiToggle* toggle = ref->Get()) {
      toggle->OnValueChanged().RemoveAllListeners();
      toggle->OnValueChanged().AddListener([this](bool /*on*/) { ToggleChanged(); });
    }
  }
}

void HudSettingsWindow::Scale(engine::TweenManager& tweens, float to, bool hideAtEnd) {
  engine::SceneObject* container = parts_.container.Get();
  if (container == nullptr) {
    return;
  }
  tweens.Kill(*container);  // an opening cuts a closing short, and the other way round
  auto tween = tweens.Scale(*container, to, kScaleTime);
  if (hideAtEnd) {
    tween.OnComplete([this] {
      SetActive(parts_.shade, false);
      SetActive(parts_.panel, false);
    });
  }
}

void HudSettingsWindow::Hide(engine::TweenManager& tweens) {
  Scale(tweens, 0, true);
}

void HudSettingsWindow::Open(engine::TweenManager& tweens) {
  ButtonFeedback::Play();
  Scale(tweens, 1, false);
  SetActive(parts_.panel, true);
  SetActive(parts_.shade, true);
  SetTogglesFromPlayer();
  ShowSceneScale();
}

void HudSettingsWindow::Close(engine::TweenManager& tweens) {
  ButtonFeedback::Play();
  Scale(tweens, 0, true);
  OrvanAdManager::AdManager::Request("nat1");
}

void HudSettingsWindow::ToggleChanged() {
  ButtonFeedback::Play();
  Common::PlayerStorage* players = parts_.players;
  if (players == nullptr) {
    return;
  }
  Common::Player& player = players->ConcretePlayer();
  if (engine::UiToggle* t = parts_.sound.Get()) {
    player.SetIsSoundOn(t->IsOn());
  }
  if (engine::UiToggle* t = parts_.vibration.Get()) {
    player.SetIsVibrationOn(t->IsOn());
  }
  if (engine::UiToggle* t = parts_.music.Get()) {
    player.SetIsMusicOn(t->IsOn());
  }
  players->ApplyPlayerSettings();
  if (player.IsMusicOn()) {
    PlayMainMelody();
  }
  SetTogglesFromPlayer();
}

void HudSettingsWindow::SetTogglesFromPlayer() {
  if (parts_.players == nullptr) {
    return;
  }
  const Common::Player& player = parts_.players->ConcretePlayer();
  if (engine::UiToggle* t = parts_.music.Get()) {
    t->SetIsOnWithoutNotify(player.IsMusicOn());
  }
  if (engine::UiToggle* t = parts_.sound.Get()) {
    t->SetIsOnWithoutNotify(player.IsSoundOn());
  }
  if (engine::UiToggle* t = parts_.vibration.Get()) {
    t->SetIsOnWithoutNotify(player.IsVibrationOn());
  }
}

void HudSettingsWindow::SelectSceneScale(std::size_t index) {
  engine::GraphicsSettings* graphics = parts_.graphics;
  if (graphics == nullptr || index >= graphics->SceneScales().size()) {
    return;
  }
  ButtonFeedback::Play();
  graphics->SetSceneScale(graphics->SceneScales()[index]);
  ShowSceneScale();
}

void HudSettingsWindow::Refresh() {
  const engine::SceneObject* window = parts_.panel.Get();
  if (parts_.graphics != nullptr && window != nullptr && window->ActiveSelf() &&
      parts_.graphics->SceneScale() != shownSceneScale_) {
    ShowSceneScale();
  }
}

void HudSettingsWindow::ShowSceneScale() {
  const engine::GraphicsSettings* graphics = parts_.graphics;
  if (graphics == nullptr) {
    return;
  }
  shownSceneScale_ = graphics->SceneScale();
  const auto scales = graphics->SceneScales();
  for (std::size_t i = 0; i < parts_.sceneScaleButtons.size() && i < scales.size(); ++i) {
    engine::UiButton* button = parts_.sceneScaleButtons[i].Get();
    auto* image = button != nullptr ? button->Owner().GetComponent<engine::UiImage>() : nullptr;
    if (image != nullptr) {
      const bool chosen = scales[i] == graphics->SceneScale();
      image->SetColor(chosen ? parts_.sceneScaleOnColor : parts_.sceneScaleOffColor);
    }
  }
}

}  // namespace UserInterface
