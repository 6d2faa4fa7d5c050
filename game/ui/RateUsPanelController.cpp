/*
 * Leads all three buttons to one handler, Answer, which passes the result to the player storage,
 * plays the click, opens the store page for Rate and hides the panel. The link is built only from
 * an identifier that passes IsPackageId.
 */
#include "game/ui/RateUsPanelController.h"

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/UiButton.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/PlayerStorage.h"

namespace UserInterface {

using SoundManagerCode::SoundManager;

void RateUsPanelController::Awake() {
  // This override replaces the base Awake, so it has to register the panel itself.
  Init();
  const auto bind = [this](engine::Ref<engine::UiButton>& ref, RateUsResult result) {
    if (engine::UiButton* button = ref.Get()) {
      button->OnClicked().RemoveAllListeners();
      // The result is captured by value, since bind's parameter is gone by the time of a click.
      button->OnClicked().AddListener([this, result] { Answer(result); });
    }
  };
  bind(goodButton, RateUsResult::Rate);
  bind(notGoodButton, RateUsResult::NoRate);
  bind(closeGoodButton, RateUsResult::Closed);
}

void RateUsPanelController::Answer(RateUsResult result) {
  if (playerStorageSO != nullptr) {
    playerStorageSO->TryRateUS(result);
  }
  if (SoundManager::PlaySomeSoundOnce.HasSubscribers()) {
    SoundManager::PlaySomeSoundOnce.Raise(SoundManagerCode::SoundType::ButtonClick);
  }
  if (result == RateUsResult::Rate) {
    OpenStorePage();
  }
  Hide();
}

// nameStarted tells whether the current name has a character yet; each dot clears it. So
// "com.my_game" passes, "a..b" fails at the second dot, and "a." and an empty id fail at the final
// return.
bool RateUsPanelController::IsPackageId(std::string_view id) {
  bool nameStarted = false;
  for (const char c : id) {
    if (c == '.') {
      if (!nameStarted) {
        return false;
      }
      nameStarted = false;
    } else if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') {
      nameStarted = true;
    } else {
      return false;
    }
  }
  return nameStarted;
}

void RateUsPanelController::OpenStorePage() {
  if (urlOpener == nullptr || appInfo == nullptr) {
    return;
  }
  const std::string id = appInfo->PackageId();
  if (!IsPackageId(id)) {
    engine::Log::Error("rate us: the package identifier \"" + id + "\" cannot go into a link");
    return;
  }
  urlOpener->Open(std::string(kStoreLink) + id);
}

}  // namespace UserInterface
