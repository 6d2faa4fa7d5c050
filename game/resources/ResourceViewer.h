#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/ResourceType.h"
#include "game/resources/ResourceViewerTuning.h"

namespace engine {
class UiImage;
class UiRect;
class UiText;
}  // namespace engine
namespace Common {
class PlayerStorage;
}

namespace ResourcesCode {

class ResourcesStorage;

// One HUD counter: the icon and count of one kind the hero holds. It slides in when the count
// becomes positive and slides out and hides when it drops to zero, so the HUD lists only what
// the hero has.
//
// Created: takes its icon from the catalogue; a kind the catalogue does not know hides the
// counter for good. First enabled: listens to Player::ChangeResCountAction, also while hidden,
// until destroyed. Every enable shows the save game's present count, and so does every load of a
// save game (a loaded record reports no changes, and a hidden counter is not enabled again). The
// number is formatted into the text's own buffer, so a change allocates nothing. Its slide time
// and place: ResourceViewerTuning.
class ResourceViewer : public engine::Component, public ResourceViewerTuning {
 public:
  Common::ResourceType resourceType = Common::ResourceType::None;
  const ResourcesStorage* resourcesStorageSO = nullptr;
  const Common::PlayerStorage* playerStorageSO = nullptr;
  engine::Ref<engine::UiRect> viewerContainer;
  engine::Ref<engine::UiText> viewerText;
  engine::Ref<engine::UiImage> viewerIcon;

  bool InMotion() const { return inMotion_; }

  void ShowResource(int resourceCount);
  void ChangePlayerResourceReaction(Common::ResourceType type, int count);
  void PlayerLoadedReaction();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Slide(float to, bool hideAtEnd);

  bool inMotion_ = false;
  bool known_ = true;
  bool subscribed_ = false;
  engine::TweenHandle slide_;
  std::array<char, 16> number_{};
};

}  // namespace ResourcesCode
