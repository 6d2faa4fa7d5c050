#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ResourceType.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine
namespace Common {
class Hex;
class PlayerStorage;
}  // namespace Common
namespace ResourcesCode {
class ResourcesStorage;
}

namespace UserInterface {

struct ScreensStorage;
class TutorialStep;
class TutorialStorage;

// Leads a new player through the tutorial's steps, one at a time, and shows what the step asks
// in the HUD's hint box.
//
// At level start, while the tutorial is unfinished, the step at the player's counter is selected
// and announced on its channel; the building or tile concerned highlights itself and raises
// FinishTutorialStepAction when the goal is met, which moves the counter on and selects the next
// step. A step already satisfied when it starts finishes at once, so several such steps pass in
// one go. Past the last step the player is marked as having finished the tutorial (once: a later
// level start does nothing) and FinishAllTutorialAction starts the first day. The counter lives
// in the save game, so a player who quits mid-tutorial continues at the same step.
class TutorialSystem : public engine::Component {
 public:
  // An open-hex step starts: the tile at this grid coordinate is the target.
  static inline engine::Channel<glm::vec2> StartOpenHexAction;
  // An upgrade step starts: the building on the tile at this grid coordinate is the target.
  static inline engine::Channel<glm::vec2> StartUpgradeHexAction;
  // A collect step starts: gather this many of the kind.
  static inline engine::Channel<Common::ResourceType, int> StartCollectResourcesAction;
  // A sale step starts: sell this many of the kind.
  static inline engine::Channel<Common::ResourceType, int> StartSaleResourcesAction;
  // The active step is done.
  static inline engine::Channel<> FinishTutorialStepAction;
  // The last step is done.
  static inline engine::Channel<> FinishAllTutorialAction;

  Common::PlayerStorage* playerStorageSO = nullptr;
  TutorialStorage* tutorialStorageSO = nullptr;
  // The hint box: its container, text and the step's resource icon; any may be unset.
  const ScreensStorage* screensStorageSO = nullptr;
  const ResourcesCode::ResourcesStorage* resourcesStorageSO = nullptr;
  engine::Ref<engine::SceneObject> hintContainer;
  engine::Ref<engine::UiText> hintText;
  engine::Ref<engine::UiImage> hintIcon;

  // The step being worked on; null between steps and once the tutorial is done.
  const TutorialStep* GetActiveTutorial() const { return active_; }

  void ReactToLevelStart();
  void ReactToFinishStep();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SelectStep();
  void StartStep(const TutorialStep& step);
  const Common::Hex* FindHex(glm::vec2 position) const;
  void ShowHint(const TutorialStep* step);

  const TutorialStep* active_ = nullptr;
};

}  // namespace UserInterface
