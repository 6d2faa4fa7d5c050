/*
 * Keeps one resource counter in step with the hero's stock and decides when it slides in or out.
 * Count changes, loaded save games and enables all end in ShowResource, which writes the number
 * and compares the count with whether the object is active. Slide then moves the container, and
 * its completion step clears inMotion_, the flag that keeps a second slide from starting. Awake
 * must run before OnEnable, because it settles whether the kind is known.
 */
#include "game/resources/ResourceViewer.h"

#include <cstdio>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Player.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/resources/Resource.h"
#include "game/resources/ResourcesStorage.h"

namespace ResourcesCode {

void ResourceViewer::Awake() {
  const Resource* record =
      resourcesStorageSO != nullptr ? resourcesStorageSO->GetResource(resourceType) : nullptr;
  if (record == nullptr) {
    known_ = false;
    Owner().SetActive(false);
    return;
  }
  if (engine::UiImage* icon = viewerIcon.Get()) {
    icon->SetIcon(std::string(resourcesStorageSO->GetResourceSprite(resourceType)));
  }
}

void ResourceViewer::OnEnable() {
  if (!known_) {
    Owner().SetActive(false);
    return;
  }
  // Enabling happens again after each hide, so the flag keeps the handlers from being added twice.
  // They stay attached while the counter is hidden, since a change event is what brings it back.
  if (!subscribed_) {
    subscribed_ = true;
    Common::Player::ChangeResCountAction.Subscribe<&ResourceViewer::ChangePlayerResourceReaction>(
        this);
    Common::GameManager::PlayerLoadedAction.Subscribe<&ResourceViewer::PlayerLoadedReaction>(this);
  }
  PlayerLoadedReaction();
}

void ResourceViewer::PlayerLoadedReaction() {
  if (playerStorageSO != nullptr && known_) {
    ShowResource(playerStorageSO->ConcretePlayer().HaveResources(resourceType));
  }
}

void ResourceViewer::OnDestroy() {
  if (subscribed_) {
    Common::Player::ChangeResCountAction.Unsubscribe<&ResourceViewer::ChangePlayerResourceReaction>(
        this);
    Common::GameManager::PlayerLoadedAction.Unsubscribe<&ResourceViewer::PlayerLoadedReaction>(
        this);
  }
  // The slide's completion captures this object, so it must not run after destruction.
  slide_.Kill();
}

void ResourceViewer::ChangePlayerResourceReaction(Common::ResourceType type, int count) {
  if (type == resourceType && known_) {
    ShowResource(count);
  }
}

void ResourceViewer::ShowResource(int resourceCount) {
  engine::UiRect* container = viewerContainer.Get();
  if (resourceCount > 0) {
    if (engine::UiText* text = viewerText.Get()) {
      // The count is positive here, so a 32-bit value takes at most 10 digits and fits the 16-byte
      // buffer with its terminator.
      const int n = std::snprintf(number_.data(), number_.size(), "%d", resourceCount);
      text->AssignText(std::string_view(number_.data(), static_cast<size_t>(n)));
    }
    if (Owner().ActiveSelf() || inMotion_) {
      return;
    }
    // Set before SetActive below, which can lead through OnEnable back into this method; the flag
    // makes that inner call return after updating the text.
    inMotion_ = true;
    if (container != nullptr) {
      container->SetAnchoredX(-normalPositionX);
    }
    // Shown as it starts to slide, so the slide is seen.
    Owner().SetActive(true);
    Slide(normalPositionX, false);
  } else if (Owner().ActiveSelf() && !inMotion_) {
    inMotion_ = true;
    Slide(-normalPositionX, true);
  }
}

void ResourceViewer::Slide(float to, bool hideAtEnd) {
  engine::UiRect* container = viewerContainer.Get();
  // On hiding, the container goes back to its resting place once the object is inactive. If
  // something else enables the counter, it then appears in position without a slide.
  const auto done = [this, hideAtEnd] {
    inMotion_ = false;
    if (hideAtEnd) {
      Owner().SetActive(false);
      if (engine::UiRect* rect = viewerContainer.Get()) {
        rect->SetAnchoredX(normalPositionX);
      }
    }
  };
  // Without a container or a positive time there is nothing to animate, so the end state is
  // applied at once and inMotion_ does not stay set.
  if (container == nullptr || offsetTime <= 0) {
    if (container != nullptr) {
      container->SetAnchoredX(to);
    }
    done();
    return;
  }
  slide_.Kill();
  slide_ = GetScene()
               .Service<engine::TweenManager>()
               .To<float>(
                   engine::TweenTarget(*container), [container] { return container->AnchoredX(); },
                   [container](float x) { container->SetAnchoredX(x); }, to, offsetTime)
               .OnComplete(done);
}

}  // namespace ResourcesCode
