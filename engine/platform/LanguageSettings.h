#pragma once

#include <string>
#include <string_view>

namespace engine {

// The language of the game's texts as the player picks it in the game's own settings window:
// a language code ("zh", "en"). The platform keeps it for the next start and, once the frame in
// which it changed ends, builds the game again in the new language (the game saves first, as
// when it quits). Only a platform with a settings file has it: the entry in PlatformServices is
// null for the headless runner and tests.
class LanguageSettings {
 public:
  virtual ~LanguageSettings() = default;
  virtual std::string Language() const = 0;
  // A code the game has a table for; the present one changes nothing.
  virtual void SetLanguage(std::string_view code) = 0;
};

}  // namespace engine
