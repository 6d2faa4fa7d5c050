#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace UserInterface {

// Pops up small world-space labels (a number or a text, with an optional icon).
class InfoSplashController : public engine::Component {
 public:
  // The icon is named by its sprite; an empty name shows no icon.
  using Icon = std::string_view;

  static inline engine::Channel<glm::vec3, int, engine::Color, Icon> ShowInfoSplashAction;
  static inline engine::Channel<glm::vec3, std::string_view, engine::Color, Icon>
      ShowStringInfoSplashAction;
};

}  // namespace UserInterface
