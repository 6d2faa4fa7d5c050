/*
 * Runs an upgrade bar from the hero's arrival in the zone to the purchase. Arrival has the derived
 * ConfigureButton() make an offer, then opens the panel, focuses the button and tells the
 * building; leaving undoes this. GateByCastle() and OfferUpgrade() record the castle level and the
 * price of the offer, and Buy() tests both again at the click. A change of coins only sets a flag,
 * which LateUpdate() turns into a new offer.
 */
#include "game/defence/UpgradeBar.h"

#include <cstdint>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/core/Player.h"
#include "game/core/Tags.h"
#include "game/core/Texts.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/world/VideoMaker.h"

namespace Castle {

using Common::GameManager;
using Environment::VideoMaker;

void UpgradeBar::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* target = object.Get()) {
    target->SetActive(shown);
  }
}

void UpgradeBar::OnEnable() {
  // followsDay_ does not change after construction, so OnDisable() removes exactly what was
  // subscribed here. The two reactions are virtual, so a derived bar's override is the one that
  // runs.
  if (followsDay_) {
    GameManager::StartPeriodAction.Subscribe<&UpgradeBar::StartPeriodReaction>(this);
    GameManager::StartTutorialAction.Subscribe<&UpgradeBar::StartPeriodReaction>(this);
    GameManager::StartInvasionAction.Subscribe<&UpgradeBar::StartInvasionReaction>(this);
  }
  VideoMaker::SwitchOffAllUIAction.Subscribe<&UpgradeBar::SwitchOffUI>(this);
  VideoMaker::SwitchOnAllUIAction.Subscribe<&UpgradeBar::SwitchOnUI>(this);
  Common::Player::ChangeResCountAction.Subscribe<&UpgradeBar::CoinsChangedReaction>(this);
  ScalePanel(0, kCloseTime);  // the panel starts closed
  FocusButton(false);
}

void UpgradeBar::OnDisable() {
  if (followsDay_) {
    GameManager::StartPeriodAction.Unsubscribe<&UpgradeBar::StartPeriodReaction>(this);
    GameManager::StartTutorialAction.Unsubscribe<&UpgradeBar::StartPeriodReaction>(this);
    GameManager::StartInvasionAction.Unsubscribe<&UpgradeBar::StartInvasionReaction>(this);
  }
  VideoMaker::SwitchOffAllUIAction.Unsubscribe<&UpgradeBar::SwitchOffUI>(this);
  VideoMaker::SwitchOnAllUIAction.Unsubscribe<&UpgradeBar::SwitchOnUI>(this);
  Common::Player::ChangeResCountAction.Unsubscribe<&UpgradeBar::CoinsChangedReaction>(this);
}

void UpgradeBar::CoinsChangedReaction(Common::ResourceType type, int /*count*/) {
  // Noted only: the offer is made again after the frame's bookings (a purchase itself changes
  // the coins while its click runs).
  if (open_ && type == Common::ResourceType::Coin) {
    coinsChanged_ = true;
  }
}

void UpgradeBar::LateUpdate() {
  if (!coinsChanged_) {
    return;
  }
  // Cleared before the offer is made, so a coin change raised during ConfigureButton() is kept for
  // the next pass.
  coinsChanged_ = false;
  // The hero may have left since the coins changed; the next arrival makes its own offer.
  if (!open_) {
    return;
  }
  ConfigureButton();
  auto* events = GetScene().FindService<engine::UiEventSystem>();
  engine::UiButton* button = upgradeButton.Get();
  // A button that was locked on arrival was not selected then, so it is selected once the coins
  // suffice, but only if nothing else holds the selection.
  if (events != nullptr && button != nullptr && button->Interactable() &&
      events->Selected() == nullptr) {
    events->Select(button);
  }
}

void UpgradeBar::StartPeriodReaction() {
  SetShown(invasionPanel, false);
  SetShown(progressPanel, true);
}

void UpgradeBar::StartInvasionReaction() {
  SetShown(invasionPanel, true);
  SetShown(progressPanel, false);
}

int UpgradeBar::CastleLevel() const {
  // Without a player storage the castle level and the coins both read as 0, and Buy() refuses.
  return playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().GetCastleLevel() : 0;
}

int UpgradeBar::Coins() const {
  return playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().GetCoinInfo() : 0;
}

bool UpgradeBar::GateByCastle(int level, int dependency) {
  // Added in 64 bits so the sum cannot overflow. At level 2 with a dependency of 1 the castle must
  // be at 3: a castle at 2 shows needCastleMode, one at 3 shows normalMode.
  const int64_t needed = int64_t{level} + dependency;
  const bool allowed = CastleLevel() >= needed;
  SetShown(normalMode, allowed);
  SetShown(needCastleMode, !allowed);
  neededCastle_ = static_cast<int>(needed);
  if (engine::UiText* text = castlrLevelText.Get(); text != nullptr && !allowed) {
    text->SetText(Common::TextTable::Fill(Common::Texts::Of(GetScene()).Get("bar.needCastle"),
                                          "level", std::to_string(needed)));
  }
  return allowed;
}

void UpgradeBar::OfferUpgrade(int price, std::function<void()> upgrade) {
  // Kept for Buy(), which charges this amount and not one worked out at the click.
  price_ = price;
  if (engine::UiText* cost = upgradeCost.Get()) {
    cost->SetText(std::to_string(price));
  }
  engine::UiButton* button = upgradeButton.Get();
  if (button == nullptr) {
    return;
  }
  // Having exactly the price is enough: 50 coins buy an upgrade that costs 50, 49 leave the button
  // locked.
  ShowUsable(*button, Coins() >= price);
  // The offer is made again on each arrival and coin change; without this the listeners would add
  // up and one click would buy several times.
  button->OnClicked().RemoveAllListeners();
  button->OnClicked().AddListener([this, upgrade = std::move(upgrade)] { Buy(upgrade); });
}

void UpgradeBar::ShowUsable(engine::UiButton& button, bool usable) {
  button.SetInteractable(usable);
  if (auto* image = button.Owner().GetComponent<engine::UiImage>()) {
    image->SetColor(usable ? buttonColor : lockedButtonColor);
  }
  if (engine::UiText* cost = upgradeCost.Get()) {
    cost->SetColor(usable ? textColor : lockedTextColor);
  }
  SetShown(lockMark, !usable);
  SetShown(upgradeMark, usable);
}

void UpgradeBar::Buy(const std::function<void()>& upgrade) {
  // The offer was made when the hero came: coins spent since (or a castle that fell back) must
  // not buy the upgrade for less.
  if (playerStorageSO == nullptr || Coins() < price_ || CastleLevel() < neededCastle_) {
    ConfigureButton();
    return;
  }
  SoundManagerCode::SoundManager::PlaySomeSoundOnce.Raise(SoundManagerCode::SoundType::ButtonClick);
  // The coins are taken before the upgrade runs, and ConfigureButton() comes last, so the next
  // offer is based on the reduced balance and the building's state after the upgrade.
  playerStorageSO->ConcretePlayer().GetResource(Common::ResourceType::Coin, price_);
  upgrade();
  OrvanAdManager::AdManager::Request("nat");
  ConfigureButton();
}

void UpgradeBar::ShowBar() {
  ScalePanel(1, kOpenTime);
}

void UpgradeBar::HideBar() {
  ScalePanel(0, kCloseTime);
}

void UpgradeBar::ScalePanel(float to, float seconds) {
  if (engine::SceneObject* panel = interactionPanel.Get()) {
    auto& tweens = GetScene().Service<engine::TweenManager>();
    // Ends a scaling still under way, so that leaving during the 0.3 seconds of opening does not
    // set two tweens against each other on one panel.
    tweens.Kill(*panel);
    tweens.Scale(*panel, to, seconds);
  }
}

void UpgradeBar::FocusButton(bool focus) {
  engine::UiButton* button = upgradeButton.Get();
  if (button == nullptr) {
    return;
  }
  auto* events = GetScene().FindService<engine::UiEventSystem>();
  if (focus) {
    // A locked button is not selected; LateUpdate() does it if coins arrive while the panel is
    // open.
    if (events != nullptr && button->Interactable()) {
      events->Select(button);
    }
    return;
  }
  // Locks the button whatever the coins; OfferUpgrade() on the next arrival decides its state
  // afresh.
  ShowUsable(*button, false);
  // The selection is cleared only if it is this button, so focus held elsewhere in the UI stays.
  if (events != nullptr && events->Selected() == button) {
    events->Select(nullptr);
  }
}

void UpgradeBar::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag(Common::Tags::Player)) {
    return;
  }
  open_ = true;
  // Must precede FocusButton(true), which selects the button only if this call made it usable.
  // When the castle is too low for a tower, no offer is made and the button stays locked from the
  // last close.
  ConfigureButton();
  ShowBar();
  FocusButton(true);
  InteractAction.Raise(true);
}

void UpgradeBar::OnTriggerExit(engine::Collider& other) {
  if (!other.Owner().CompareTag(Common::Tags::Player)) {
    return;
  }
  // From here on coin changes are no longer noted, and LateUpdate() drops one already noted, so
  // nothing unlocks the button after it is locked below.
  open_ = false;
  HideBar();
  FocusButton(false);
  InteractAction.Raise(false);
}

void UpgradeBar::SwitchOffUI() {
  // Remembered as well as applied, so that code which shows the container later, such as a tower
  // bar's Init(), can respect it.
  canShowUI_ = false;
  SetShown(barContainer, false);
}

void UpgradeBar::SwitchOnUI() {
  canShowUI_ = true;
  SetShown(barContainer, true);
}

}  // namespace Castle
