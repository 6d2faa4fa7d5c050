/*
 * Hands a language choice to the frame loop through a flag: SetLanguage skips unknown or unchanged
 * codes, saves the others and raises it, and TakeChange lowers it.
 */
#include "app/client/ClientLanguageSettings.h"

#include "engine/core/Log.h"
#include "game/core/Language.h"

void ClientLanguageSettings::SetLanguage(std::string_view code) {
  if (!Common::LanguageOf(code) || code == settings_.language) {
    return;
  }
  settings_.language = std::string(code);
  if (!path_.empty()) {
    settings_.Save(path_);
  }
  changed_ = true;
  engine::Log::Info("the game's texts are now in \"" + settings_.language + "\"");
}

bool ClientLanguageSettings::TakeChange() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}
