/*
 * Runs the in-game HUD from events: channels subscribed in OnEnable start a day, an invasion or
 * the tutorial, move the progress bar and open the reload gauge. A day or invasion start hides the
 * bar and grows the banner; when that has finished, FinishBanner puts the bar back with its new
 * colour and value. The reload gauge is one number, `reload_`, which a routine drains and taps
 * raise until it reaches 1 and ReloadTurretAction goes out. Scene pieces are checked before use,
 * so an absent one is skipped.
 */
#include "game/ui/GamePanelController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Texts.h"
#include "game/defence/TurretController.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/resources/ResourcesStorage.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/JoyPanelController.h"
#include "game/world/VideoMaker.h"
#include "game/world/WorldController.h"

namespace UserInterface {

using Common::GameManager;
using OrvanAdManager::AdManager;
using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;

namespace {

constexpr float kProgressTweenTime = 0.1f;

void PlaySound(SoundType type) {
  if (SoundManager::PlaySomeSoundOnce.HasSubscribers()) {
    SoundManager::PlaySomeSoundOnce.Raise(type);
  }
}

}  // namespace

// The banner keeps references to these fields, not copies, so pieces assigned after construction
// reach it without another call.
GamePanelController::GamePanelController()
    : PanelController(UIPanelType::Game),
      banner_({infoContainer, infoText, background, bannerStartScale}),
      settings_({settingsPanel, settingsContainer, backgroundImage, musicTogle, soundTogle,
                 vibrationTogle, playerStorageSO, graphicsSettings, sceneScaleButtons,
                 sceneScaleOnColor, sceneScaleOffColor}) {}

engine::TweenManager& GamePanelController::Tweens() const {
  return GetScene().Service<engine::TweenManager>();
}

// Time below zero counts as zero. For example 75.5 s is 75500 ms, giving 15 seconds and 1 minute,
// "01:15". `size` must be at least 1.
int GamePanelController::FormatTimeLeft(float secondsLeft, char* out, int size) {
  // Whole milliseconds, as a time span holds them; the components below are cut, not rounded.
  const long long ms = std::llround(std::max(secondsLeft, 0.0f) * 1000.0);
  const long long seconds = (ms / 1000) % 60;
  const long long minutes = (ms / 60000) % 60;
  const int n = secondsLeft < 60 ? std::snprintf(out, static_cast<size_t>(size), "%02lld", seconds)
                                 : std::snprintf(out, static_cast<size_t>(size), "%02lld:%02lld",
                                                 minutes, seconds);
  // snprintf returns the length it wanted even when it had to cut, and a negative number on an
  // error; the clamp turns both into a usable length. With `size` 4, "01:15" wants 5 and 3 is
  // returned.
  return std::clamp(n, 0, size - 1);
}

void GamePanelController::Awake() {
  settings_.Hide(Tweens());
  InitIndicator();
  ShowIndicator(false);
  banner_.Hide();
  SetActive(sliderContainer, false);
  // Built once and awaited again at each drain step, so a later change of `unloadingPeriod` does
  // not reach a HUD already awake.
  unloadingWait_ = engine::Wait::Seconds(unloadingPeriod);
  Init();
  AdManager::Request("ico");
  AdManager::RequestBanner("ban", true);
}

// The channels are static and hold `this`, so a subscription added here needs its Unsubscribe in
// OnDisable.
void GamePanelController::OnEnable() {
  ConfigureButtons();
  GameManager::StartPeriodAction.Subscribe<&GamePanelController::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&GamePanelController::StartTutorialReaction>(this);
  GameManager::StartInvasionAction.Subscribe<&GamePanelController::StartInvasionReaction>(this);
  Environment::WorldController::PeriodProgress.Subscribe<&GamePanelController::ShowPeriodProgress>(
      this);
  Environment::WorldController::InvasionProgress
      .Subscribe<&GamePanelController::ShowInvasionProgress>(this);
  Tower::TurretController::NeedReloadTurret.Subscribe<&GamePanelController::ShowReloading>(this);
  Environment::VideoMaker::SwitchOffAllUIAction
      .Subscribe<&GamePanelController::SwitchOffUIReaction>(this);
  Environment::VideoMaker::SwitchOnAllUIAction.Subscribe<&GamePanelController::SwitchOnUIReaction>(
      this);
}

void GamePanelController::OnDisable() {
  GameManager::StartPeriodAction.Unsubscribe<&GamePanelController::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&GamePanelController::StartTutorialReaction>(this);
  GameManager::StartInvasionAction.Unsubscribe<&GamePanelController::StartInvasionReaction>(this);
  Environment::WorldController::PeriodProgress
      .Unsubscribe<&GamePanelController::ShowPeriodProgress>(this);
  Environment::WorldController::InvasionProgress
      .Unsubscribe<&GamePanelController::ShowInvasionProgress>(this);
  Tower::TurretController::NeedReloadTurret.Unsubscribe<&GamePanelController::ShowReloading>(this);
  Environment::VideoMaker::SwitchOffAllUIAction
      .Unsubscribe<&GamePanelController::SwitchOffUIReaction>(this);
  Environment::VideoMaker::SwitchOnAllUIAction
      .Unsubscribe<&GamePanelController::SwitchOnUIReaction>(this);
}

void GamePanelController::OnDestroy() {
  engine::TweenManager& tweens = Tweens();
  sliderTween_.Kill();
  // The completion handler given to the banner captures `this`, so its tween must not outlive the
  // HUD.
  banner_.Kill(tweens);
  tweens.Kill(*this);
}

void GamePanelController::ConfigureButtons() {
  const auto bind = [](engine::Ref<engine::UiButton>& ref, auto handler) {
    if (engine::UiButton* button = ref.Get()) {
      // OnEnable comes here each time the HUD is enabled; without clearing first, a second
      // enabling would make one tap run its handler twice. Listeners added to these buttons
      // elsewhere are dropped too.
      button->OnClicked().RemoveAllListeners();
      button->OnClicked().AddListener(handler);
    }
  };
  bind(settingsButton, [this] { OpenSettings(); });
  bind(closeSettingsButton, [this] { CloseSettings(); });
  bind(reloadButton, [this] { ReloadTap(); });
  bind(coinButton, [this] { AddCoin(); });
  settings_.BindControls();
}

void GamePanelController::SetActive(engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) {
    o->SetActive(active);
  }
}

void GamePanelController::InitIndicator() {
  engine::OffscreenIndicator* pointer = indicator.Get();
  if (pointer == nullptr) {
    return;
  }
  engine::SceneObject* camera =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetCamera() : nullptr;
  // With no container or no camera the indicator is still initialised, with a null camera.
  pointer->Init(camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr);
}

void GamePanelController::ShowIndicator(bool shown) {
  if (engine::OffscreenIndicator* pointer = indicator.Get()) {
    pointer->Owner().SetActive(shown);
  }
}

void GamePanelController::Show() {
  // Set by the VideoMaker reactions below: between switch-off and switch-on, a request to show the
  // HUD is ignored, and the joystick is not switched on either.
  if (!canShow_) {
    return;
  }
  SetActive(reloadContainer, false);
  ShowDay();
  PanelController::Show();
  JoyPanelController::SwitchJoy.Raise(true);
}

void GamePanelController::Hide() {
  JoyPanelController::SwitchJoy.Raise(false);
  PanelController::Hide();
}

// Calls the base Hide, not this class's own, so SwitchJoy is not raised; the switch-on likewise
// uses the base Show.
void GamePanelController::SwitchOffUIReaction() {
  canShow_ = false;
  PanelController::Hide();
}

void GamePanelController::SwitchOnUIReaction() {
  canShow_ = true;
  PanelController::Show();
}

// Settings window.

void GamePanelController::OpenSettings() {
  settings_.Open(Tweens());
}

void GamePanelController::CloseSettings() {
  settings_.Close(Tweens());
}

void GamePanelController::SelectSceneScale(std::size_t index) {
  settings_.SelectSceneScale(index);
}

void GamePanelController::LateUpdate() {
  settings_.Refresh();
}

// Day, invasion and tutorial.

void GamePanelController::FinishBanner(const engine::Color& tint, float sliderValue,
                                       bool showIndicator) {
  banner_.Hide();
  if (engine::UiImage* image = sliderImage.Get()) {
    image->SetColor(tint);
  }
  // A progress tween still running would overwrite the value set next.
  sliderTween_.Kill();
  if (engine::UiSlider* s = slider.Get()) {
    s->SetValue(sliderValue);
  }
  // Clears the time left over from the previous phase until the next progress event writes a new
  // one.
  if (engine::UiText* t = progressText.Get()) {
    t->AssignText("");
  }
  SetActive(sliderContainer, true);
  // False leaves the indicator as it is and does not hide it: an invasion passes false, so an
  // indicator shown during the day stays.
  if (showIndicator) {
    ShowIndicator(true);
  }
}

void GamePanelController::StartPeriodReaction() {
  SetActive(sliderContainer, false);
  const int day = playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().SurvivalDays() : 0;
  const std::string text = Common::TextTable::Fill(
      Common::Texts::Of(GetScene()).Get("hud.dayBanner"), "day", std::to_string(day));
  ShowIndicator(false);
  banner_.Show(Tweens(), text, startPeriodColor, timeShowStartPeriodInfo);
  AdManager::Request("nat1");
  PlaySound(SoundType::StartPeriod);
  // Must follow the banner's Show: WhenShown hooks onto the tween Show has just started. Called
  // earlier, it would catch the previous banner's tween or run at once.
  banner_.WhenShown([this] { FinishBanner(periodColor, 0, true); });
  ShowResourceOfTheDay();
  ShowDay();
  StopReloadGauge();
}

void GamePanelController::StartInvasionReaction() {
  SetActive(resourceDayContainer, false);
  SetActive(sliderContainer, false);
  banner_.Show(Tweens(), Common::Texts::Of(GetScene()).Get("hud.invasionBanner"),
               startInvasionColor, timeShowStartInvasionInfo);
  AdManager::Request("nat1");
  PlaySound(SoundType::StartInvasion);
  banner_.WhenShown([this] { FinishBanner(invaisonColor, 1, false); });
}

void GamePanelController::StartTutorialReaction() {
  SetActive(sliderContainer, false);
  banner_.Hide();
  ShowIndicator(false);
  SetActive(resourceDayContainer, false);
  ShowDay();
  StopReloadGauge();
}

// With no container the type counts as None and the badge is hidden. With a type but no
// `resourcesStorageSO`, the badge appears with whatever icon it already has.
void GamePanelController::ShowResourceOfTheDay() {
  const Common::ResourceType type = dependencyContainerSO != nullptr
                                        ? dependencyContainerSO->ResourceOfTheDay()
                                        : Common::ResourceType::None;
  const bool show = type != Common::ResourceType::None;
  if (show && resourcesStorageSO != nullptr) {
    if (engine::UiImage* icon = resourceIcon.Get()) {
      icon->SetIcon(std::string(resourcesStorageSO->GetResourceSprite(type)));
    }
  }
  SetActive(resourceDayContainer, show);
}

void GamePanelController::ShowDay() {
  engine::UiText* text = dayText.Get();
  if (text == nullptr || playerStorageSO == nullptr) {
    return;
  }
  const int day = playerStorageSO->ConcretePlayer().SurvivalDays();
  text->AssignText(Common::TextTable::Fill(Common::Texts::Of(GetScene()).Get("hud.dayBanner"),
                                           "day", std::to_string(day)));
}

// Progress.

void GamePanelController::ShowPeriodProgress(float elapsed, float duration) {
  ShowProgress(Common::Texts::Of(GetScene()).Get("hud.periodPrefix").c_str(), elapsed, duration);
}

void GamePanelController::ShowInvasionProgress(float elapsed, float duration) {
  ShowProgress(Common::Texts::Of(GetScene()).Get("hud.invasionPrefix").c_str(), elapsed, duration);
}

void GamePanelController::ShowProgress(const char* prefix, float elapsed, float duration) {
  const int prefixLength =
      std::snprintf(progressBuffer_.data(), progressBuffer_.size(), "%s", prefix);
  const int room = static_cast<int>(progressBuffer_.size()) - prefixLength;
  // The time starts on the prefix's terminating zero, making one string: after a 5-character
  // prefix it is written from index 5 with 43 of the 48 bytes left.
  const int timeLength =
      FormatTimeLeft(duration - elapsed, progressBuffer_.data() + prefixLength, room);
  if (engine::UiText* t = progressText.Get()) {
    t->AssignText(
        std::string_view(progressBuffer_.data(), static_cast<size_t>(prefixLength + timeLength)));
  }
  engine::UiSlider* s = slider.Get();
  // Guards the division below; the text has already been updated by now.
  if (s == nullptr || duration <= 0) {
    return;
  }
  // Each call replaces the tween with one from the bar's current value, so the bar glides between
  // updates. At 15 s of 60 s the target is 0.25.
  sliderTween_.Kill();
  sliderTween_ = Tweens().To<float>(
      engine::TweenTarget(*s), [s] { return s->Value(); }, [s](float v) { s->SetValue(v); },
      elapsed / duration, kProgressTweenTime);
}

// Reload gauge.

void GamePanelController::ShowReloading() {
  engine::SceneObject* container = reloadContainer.Get();
  // A gauge already on screen ignores further requests, so the player's taps so far are not reset.
  if (container == nullptr || container->ActiveInHierarchy()) {
    return;
  }
  reload_ = 0;
  container->SetActive(true);
  reloading_ = false;
  // A full gauge and Show both hide the container without stopping this routine; left running, it
  // would drain alongside the new one, twice as fast.
  StopRoutine(unloadingRoutine_);
  if (engine::UiImage* gauge = reloadProgress.Get()) {
    gauge->SetFillAmount(0);
    gauge->SetColor(reloadGradient.Evaluate(0));
  }
  unloadingRoutine_ = StartRoutine(UnloadingProcess());
}

// Has no end of its own and runs until StopRoutine. The level stops at zero: with an amount of
// 0.1, 0.25 goes to 0.15, 0.05, then 0.
engine::Routine GamePanelController::UnloadingProcess() {
  for (;;) {
    reload_ = std::max(0.0f, reload_ - unloadingAmount);
    if (engine::UiImage* gauge = reloadProgress.Get()) {
      gauge->SetFillAmount(reload_);
      gauge->SetColor(reloadGradient.Evaluate(reload_));
    }
    co_await unloadingWait_;
  }
}

void GamePanelController::StopReloadGauge() {
  StopRoutine(unloadingRoutine_);
  SetActive(reloadContainer, false);
}

void GamePanelController::ReloadTap() {
  // Taps during the fill animation are dropped, so at most one counts per `fillDellay`.
  if (reloading_) {
    return;
  }
  reloading_ = true;
  ButtonFeedback::Play();
  reload_ += reloadingAmount;
  engine::UiImage* gauge = reloadProgress.Get();
  const auto done = [this] {
    reloading_ = false;
    // Tested after the animation, against the level as drained meanwhile: 0.95 plus a tap of 0.1
    // is 1.05, but a drain of 0.1 during the fill leaves 0.95 and the gauge stays open.
    if (reload_ >= 1) {
      // Hidden before the raise, so that if a listener asks for another reload at once,
      // ShowReloading finds the container inactive and accepts it.
      SetActive(reloadContainer, false);
      ReloadTurretAction.Raise();
    }
  };
  // With no image there is no tween to complete, so the tap is finished here; otherwise
  // `reloading_` would stay true and block later taps.
  if (gauge == nullptr) {
    done();
    return;
  }
  gauge->SetColor(reloadGradient.Evaluate(reload_));
  Tweens()
      .To<float>(
          engine::TweenTarget(*gauge), [gauge] { return gauge->FillAmount(); },
          [gauge](float v) { gauge->SetFillAmount(v); }, reload_, fillDellay)
      .OnComplete(done);
}

void GamePanelController::AddCoin() {
  Common::DependencyContainer* container = dependencyContainerSO;
  // The callback captures the container and not `this`, so it does not depend on the HUD. The hero
  // is looked up when the callback runs, and without one no coins are given.
  AdManager::Request("video", [container] {
    PlayerCode::PlayerController* hero =
        container != nullptr ? container->GetPlayerController() : nullptr;
    if (hero != nullptr) {
      hero->AddResource(Common::ResourceType::Coin, kCoinReward);
    }
  });
}

}  // namespace UserInterface
