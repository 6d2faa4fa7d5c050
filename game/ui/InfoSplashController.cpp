#include "game/ui/InfoSplashController.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/Texts.h"
#include "game/ui/InfoSplashObject.h"

namespace UserInterface {

void InfoSplashController::Awake() {
  infoSplashObjects_.reserve(static_cast<size_t>(poolSize > 0 ? poolSize : 0));
  for (int i = 0; i < poolSize; ++i) {
    // The remaining labels come from the same template, so one failure ends the loop instead of
    // logging the same error for each.
    if (MakeSplash() == nullptr) {
      break;
    }
  }
}

void InfoSplashController::OnEnable() {
  ShowInfoSplashAction.Subscribe<&InfoSplashController::PlayHitPoint>(this);
  ShowStringInfoSplashAction.Subscribe<&InfoSplashController::PlayTextHitPoint>(this);
  ShowFullAction.Subscribe<&InfoSplashController::PlayFull>(this);
}

void InfoSplashController::OnDisable() {
  ShowInfoSplashAction.Unsubscribe<&InfoSplashController::PlayHitPoint>(this);
  ShowStringInfoSplashAction.Unsubscribe<&InfoSplashController::PlayTextHitPoint>(this);
  ShowFullAction.Unsubscribe<&InfoSplashController::PlayFull>(this);
}

InfoSplashObject* InfoSplashController::MakeSplash() {
  engine::SceneObject* made = GetScene().Instantiate(infoSplashTemplate, splashContainer.Get());
  InfoSplashObject* splash = made != nullptr ? made->GetComponent<InfoSplashObject>() : nullptr;
  if (splash == nullptr) {
    engine::Log::Error("info splash template \"" + infoSplashTemplate +
                       "\" makes no InfoSplashObject");
    // An object without the label component is destroyed, or it would stay in the scene outside
    // the pool.
    if (made != nullptr) {
      GetScene().Destroy(*made);
    }
    return nullptr;
  }
  infoSplashObjects_.emplace_back(*splash);
  return splash;
}

InfoSplashObject* InfoSplashController::FreeSplash() {
  for (const engine::Ref<InfoSplashObject>& ref : infoSplashObjects_) {
    InfoSplashObject* splash = ref.Get();
    // The ref of a destroyed label is skipped here, not removed from the pool.
    if (splash != nullptr && !splash->IsBusy()) {
      return splash;
    }
  }
  return MakeSplash();
}

void InfoSplashController::PlayHitPoint(glm::vec3 position, int count, engine::Color color,
                                        Icon icon) {
  // A run of bookings at one place (a payment's ticks, a sale's) reads as one running total.
  for (const engine::Ref<InfoSplashObject>& ref : infoSplashObjects_) {
    InfoSplashObject* shown = ref.Get();
    if (shown != nullptr && shown->Merge(count, icon, color, position, mergeRadius)) {
      return;
    }
  }
  if (InfoSplashObject* splash = FreeSplash()) {
    splash->Play(count, icon, color, position);
  }
}

void InfoSplashController::PlayTextHitPoint(glm::vec3 position, std::string_view text,
                                            engine::Color color, Icon icon) {
  if (InfoSplashObject* splash = FreeSplash()) {
    splash->Play(text, icon, color, position);
  }
}

void InfoSplashController::PlayFull(glm::vec3 position) {
  PlayTextHitPoint(position, Common::Texts::Of(GetScene()).Get("splash.full"), fullColor, "");
}

}  // namespace UserInterface
