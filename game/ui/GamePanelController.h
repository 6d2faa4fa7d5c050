#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/HudBanner.h"
#include "game/ui/HudSettingsWindow.h"
#include "game/ui/HudTuning.h"
#include "game/ui/PanelController.h"

namespace engine {
class GraphicsSettings;
class OffscreenIndicator;
class TweenManager;
class UiButton;
class UiImage;
class UiSlider;
class UiText;
class UiToggle;
}  // namespace engine
namespace Common {
class DependencyContainer;
class PlayerStorage;
}  // namespace Common
namespace ResourcesCode {
class ResourcesStorage;
}

namespace UserInterface {

// The in-game HUD: the day and invasion banners, the progress bar with the time left, the
// resource of the day, the settings window (music, sound, vibration), the tap-to-reload gauge of
// the towers and the rewarded-video coin button. Shown by the level-start switch; showing and
// hiding it shows and hides the joystick too (SwitchJoy). The banner (HudBanner) and the
// settings window (HudSettingsWindow) are helpers working on the fields below. Its tuning (banner
// times and colours, the bar's colours, the reload gauge, the resolution row's colour) is
// HudTuning.
//
// The progress text changes every frame; it is formatted into the text's own buffer, so the
// per-frame update allocates nothing.
class GamePanelController : public PanelController, public HudTuning {
 public:
  // The gauge is full: the towers reload.
  static inline engine::Channel<> ReloadTurretAction;

  static constexpr int kCoinReward = 1000;

  GamePanelController();

  Common::PlayerStorage* playerStorageSO = nullptr;
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  const ResourcesCode::ResourcesStorage* resourcesStorageSO = nullptr;

  engine::Ref<engine::SceneObject> infoContainer;
  engine::Ref<engine::UiText> infoText;
  engine::Ref<engine::UiImage> background;
  engine::Ref<engine::SceneObject> resourceDayContainer;
  engine::Ref<engine::UiImage> resourceIcon;
  engine::Ref<engine::SceneObject> sliderContainer;
  engine::Ref<engine::UiSlider> slider;
  engine::Ref<engine::UiImage> sliderImage;
  engine::Ref<engine::UiText> progressText;
  // The day number, always shown (the banner's text, "hud.dayBanner").
  engine::Ref<engine::UiText> dayText;
  engine::Ref<engine::SceneObject> reloadContainer;
  engine::Ref<engine::UiButton> reloadButton;
  engine::Ref<engine::UiImage> reloadProgress;
  // The off-screen indicator (factories and the market): made ready when the HUD is created,
  // shown during days, hidden in the tutorial.
  engine::Ref<engine::OffscreenIndicator> indicator;
  engine::Ref<engine::UiButton> settingsButton;
  engine::Ref<engine::UiButton> closeSettingsButton;
  engine::Ref<engine::UiButton> coinButton;
  engine::Ref<engine::UiToggle> musicTogle;
  engine::Ref<engine::UiToggle> soundTogle;
  engine::Ref<engine::UiToggle> vibrationTogle;
  engine::Ref<engine::SceneObject> settingsPanel;
  engine::Ref<engine::SceneObject> settingsContainer;
  engine::Ref<engine::SceneObject> backgroundImage;
  // The scene's resolution, from the platform's picture settings: one button per share it
  // offers, in its order, the chosen one in `sceneScaleOnColor`. Null where nothing is drawn
  // (headless): the window then has no such row.
  engine::GraphicsSettings* graphicsSettings = nullptr;
  std::vector<engine::Ref<engine::UiButton>> sceneScaleButtons;
  engine::Color sceneScaleOnColor{0.95f, 0.70f, 0.20f, 1};

  void Show() override;
  void Hide() override;

  void StartPeriodReaction();
  void StartInvasionReaction();
  void StartTutorialReaction();
  void ShowPeriodProgress(float elapsed, float duration);
  void ShowInvasionProgress(float elapsed, float duration);
  void ShowReloading();
  void SwitchOffUIReaction();
  void SwitchOnUIReaction();

  void OpenSettings();
  void CloseSettings();
  void ReloadTap();
  // The scene-resolution button `index` (a share of GraphicsSettings::SceneScales()).
  void SelectSceneScale(std::size_t index);
  // The coin button: a rewarded video whose completion gives the hero 1000 coins.
  void AddCoin();

  float Reload() const { return reload_; }
  bool Reloading() const { return reloading_; }
  bool CanShow() const { return canShow_; }

  // "ss" below a minute, "mm:ss" from a minute on (hours are not shown), written into `out`
  // with a terminating zero; returns the length.
  static int FormatTimeLeft(float secondsLeft, char* out, int size);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Keeps the resolution row true while the window is open (F6 changes it too).
  void LateUpdate() override;

 private:
  engine::TweenManager& Tweens() const;
  void ConfigureButtons();
  void ShowProgress(const char* prefix, float elapsed, float duration);
  void FinishBanner(const engine::Color& tint, float sliderValue, bool showIndicator);
  void ShowResourceOfTheDay();
  void ShowDay();
  void StopReloadGauge();
  void SetActive(engine::Ref<engine::SceneObject>& object, bool active);
  void InitIndicator();
  void ShowIndicator(bool shown);
  engine::Routine UnloadingProcess();

  float reload_ = 0;
  bool reloading_ = false;
  bool canShow_ = true;
  engine::RoutineHandle unloadingRoutine_;
  engine::Wait unloadingWait_;
  engine::TweenHandle sliderTween_;
  std::array<char, 48> progressBuffer_{};
  // After the fields they work on.
  HudBanner banner_;
  HudSettingsWindow settings_;
};

}  // namespace UserInterface
