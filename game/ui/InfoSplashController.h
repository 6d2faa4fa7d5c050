#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/SplashPoolTuning.h"

namespace UserInterface {

class InfoSplashObject;

// Pops up small world-space labels (a number or a text, with an optional icon) from a pool made
// when the controller is created: poolSize labels made from the scene template
// `infoSplashTemplate` under `splashContainer`. A show takes the first free label in pool order;
// with none free one more is made and kept (the pool never shrinks). An amount shown within
// mergeRadius of a label still showing an amount of the same kind adds to that label instead, so
// the quick ticks of a payment or a sale read as one growing total rather than a stack.
class InfoSplashController : public engine::Component, public SplashPoolTuning {
 public:
  // The icon is named by its sprite; an empty name shows no icon.
  using Icon = std::string_view;

  static inline engine::Channel<glm::vec3, int, engine::Color, Icon> ShowInfoSplashAction;
  static inline engine::Channel<glm::vec3, std::string_view, engine::Color, Icon>
      ShowStringInfoSplashAction;
  // The hero can carry no more: the text "splash.full" in `fullColor` at the position.
  static inline engine::Channel<glm::vec3> ShowFullAction;

  engine::Color fullColor{1, 0.84f, 0.25f, 1};

  engine::Ref<engine::SceneObject> splashContainer;
  std::string infoSplashTemplate;

  const std::vector<engine::Ref<InfoSplashObject>>& Pool() const { return infoSplashObjects_; }

  void PlayHitPoint(glm::vec3 position, int count, engine::Color color, Icon icon);
  void PlayTextHitPoint(glm::vec3 position, std::string_view text, engine::Color color, Icon icon);
  void PlayFull(glm::vec3 position);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  InfoSplashObject* FreeSplash();
  InfoSplashObject* MakeSplash();

  std::vector<engine::Ref<InfoSplashObject>> infoSplashObjects_;
};

}  // namespace UserInterface
