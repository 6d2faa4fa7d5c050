#pragma once

namespace engine {
class LanguageSettings;
}
namespace UserInterface {
class GamePanelController;
}

namespace Common {

class TextTable;
class UiPieces;

// Adds the language row to the HUD's settings window, under its last row, and makes the window
// a row taller: the label, then one button per language of the game with the language's own
// name, named Language<code> for scripts (LanguageEn, LanguageZh). Only where the platform
// keeps a language (the desktop client).
class LanguageRowBuilder {
 public:
  static void Build(UserInterface::GamePanelController& hud, const UiPieces& pieces,
                    const TextTable& texts, engine::LanguageSettings& settings);
};

}  // namespace Common
