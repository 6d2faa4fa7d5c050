#include "game/ui/LanguageRow.h"

#include "engine/platform/LanguageSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/ui/ButtonFeedback.h"

namespace UserInterface {

void LanguageRow::OnEnable() {
  for (const Choice& choice : choices) {
    if (engine::UiButton* button = choice.button.Get()) {
      button->OnClicked().RemoveAllListeners();
      button->OnClicked().AddListener([this, code = choice.code] { Choose(code); });
    }
  }
  Show();
}

void LanguageRow::Choose(std::string_view code) {
  if (settings == nullptr) {
    return;
  }
  ButtonFeedback::Play();
  settings->SetLanguage(code);
  Show();
}

void LanguageRow::Show() {
  const std::string chosen = settings != nullptr ? settings->Language() : std::string();
  for (const Choice& choice : choices) {
    engine::UiButton* button = choice.button.Get();
    auto* image = button != nullptr ? button->Owner().GetComponent<engine::UiImage>() : nullptr;
    if (image != nullptr) {
      image->SetColor(choice.code == chosen ? onColor : offColor);
    }
  }
}

}  // namespace UserInterface
