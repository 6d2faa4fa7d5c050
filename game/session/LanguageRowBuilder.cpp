/*
 * Adds a row of language buttons to the bottom of the HUD's settings window. Build finds the
 * window's lowest row, makes the window one step taller, places the new row a step below and hands
 * the buttons to a LanguageRow component together with the language settings. It relies on the
 * other rows being there already, so it has to run after they are built.
 */
#include "game/session/LanguageRowBuilder.h"

#include <cctype>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Language.h"
#include "game/core/TextTable.h"
#include "game/session/UiPieces.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/LanguageRow.h"
#include "game/ui/ScreensStorage.h"

namespace Common {

namespace {

constexpr glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kLeft{0, 0.5f};
constexpr glm::vec2 kRight{1, 0.5f};
constexpr glm::vec2 kRow{560, 96};
constexpr glm::vec2 kChoice{150, 80};
constexpr float kGap = 8;
constexpr float kRowStep = 105;  // as the rows above

// The lowest row of the window: the resolution row where there is one, else the last switch.
const engine::UiRect* LowestRow(engine::SceneObject& window) {
  // The order matters: where both rows exist, the first name is the lower one.
  for (const char* name : {"SceneScaleRow", "VibrationToggleRow"}) {
    if (engine::SceneObject* row = window.Find(name)) {
      return row->GetComponent<engine::UiRect>();
    }
  }
  return nullptr;
}

std::string ButtonName(std::string_view code) {
  std::string name = "Language" + std::string(code);
  // "Language" has eight letters, so index 8 is the first of the code: "en" gives "LanguageEn".
  // The cast is needed because toupper is undefined for negative values.
  name[8] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[8])));
  return name;
}

}  // namespace

void LanguageRowBuilder::Build(UserInterface::GamePanelController& hud, const UiPieces& pieces,
                               const TextTable& texts, engine::LanguageSettings& settings) {
  engine::SceneObject* window = hud.settingsContainer.Get();
  engine::UiRect* frame = window != nullptr ? window->GetComponent<engine::UiRect>() : nullptr;
  const engine::UiRect* lowest = window != nullptr ? LowestRow(*window) : nullptr;
  // Checked before anything is changed, so a window without these parts stays as it was.
  if (frame == nullptr || lowest == nullptr) {
    return;
  }
  const UserInterface::ScreensStorage& looks = pieces.Looks();
  frame->SetSizeDelta(frame->SizeDelta() + glm::vec2(0, kRowStep));
  engine::SceneObject& row = pieces.Object(*window, "LanguageRow");
  pieces.Rect(row, kTop, {0, lowest->AnchoredY() - kRowStep}, kRow);
  engine::UiText& label =
      pieces.Label(row, "Label", looks.languageText, looks.textSize, kLeft, {0, 0}, {240, 80});
  label.SetAlignment(engine::UiText::Align::Left);
  auto& choices = row.AddComponent<UserInterface::LanguageRow>();
  // Kept by pointer, so the settings must outlive the row.
  choices.settings = &settings;
  choices.onColor = looks.buttonColor;
  choices.offColor = hud.sceneScaleOffColor;
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const std::string code(kLanguages[i].code);
    // Counted from the right edge: the last language stands at 0 and each earlier one 158 further
    // left, so two give -158 and 0.
    const float x = -(kChoice.x + kGap) * static_cast<float>(kLanguages.size() - 1 - i);
    engine::UiButton& button = pieces.Button(row, ButtonName(code), texts.Get("language." + code),
                                             "", kRight, {x, 0}, kChoice);
    choices.choices.push_back({code, button});
  }
}

}  // namespace Common
