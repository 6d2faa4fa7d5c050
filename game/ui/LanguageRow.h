#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LanguageSettings;
class UiButton;
}  // namespace engine

namespace UserInterface {

// The settings window's language row: one button per language of the game, each labelled with
// the language's own name, the one in use in the button colour. A press asks the platform for
// that language (engine::LanguageSettings), which builds the game again in it once the frame
// ends; the settings window is then closed, as in any new game.
class LanguageRow : public engine::Component {
 public:
  struct Choice {
    std::string code;  // "zh", "en"
    engine::Ref<engine::UiButton> button;
  };

  // Set by the builder; the settings are the platform's (not owned).
  engine::LanguageSettings* settings = nullptr;
  std::vector<Choice> choices;
  engine::Color onColor;
  engine::Color offColor;

  void OnEnable() override;
  // Asks for the language of `code`.
  void Choose(std::string_view code);

 private:
  void Show();
};

}  // namespace UserInterface
