#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Common {

// The languages the game's texts come in. Chinese is the game's own and the default.
enum class Language { Chinese, English };

struct LanguageName {
  std::string_view code;  // "zh", "en": the command line's, the client settings' and the table's
  Language language;
};

inline constexpr std::array<LanguageName, 2> kLanguages{{
    {"zh", Language::Chinese},
    {"en", Language::English},
}};

// The language of `code` ("zh" or "en"); none for anything else.
constexpr std::optional<Language> LanguageOf(std::string_view code) {
  for (const LanguageName& entry : kLanguages) {
    if (entry.code == code) {
      return entry.language;
    }
  }
  return std::nullopt;
}

constexpr std::string_view CodeOf(Language language) {
  for (const LanguageName& entry : kLanguages) {
    if (entry.language == language) {
      return entry.code;
    }
  }
  return kLanguages[0].code;
}

}  // namespace Common
