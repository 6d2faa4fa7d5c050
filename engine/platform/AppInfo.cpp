/*
 * Turns a locale code into an English language name by lowercasing it, cutting it at the first
 * separator and looking the rest up in a fixed table. Chinese leaves that path early, because its
 * script or region chooses between two names. A code the table lacks gives "Unknown".
 */
#include "engine/platform/AppInfo.h"

#include <cctype>

namespace engine {

namespace {

struct LanguageName {
  const char* code;
  const char* name;
};

constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},       {"fr", "French"},     {"he", "Hebrew"},
    {"hu", "Hungarian"},  {"id", "Indonesian"},    {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},        {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},         {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},      {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Expects lowercase text: "zh_tw" and "zh-hant" give the traditional name, while a bare "zh" falls
// through to the simplified one.
std::string ChineseVariant(const std::string& locale) {
  const bool traditional =
      locale.find("hant") != std::string::npos || locale.find("_tw") != std::string::npos ||
      locale.find("-tw") != std::string::npos || locale.find("_hk") != std::string::npos ||
      locale.find("-hk") != std::string::npos || locale.find("_mo") != std::string::npos;
  return traditional ? "ChineseTraditional" : "ChineseSimplified";
}

}  // namespace

std::string AppInfo::LanguageFromLocale(std::string_view locale) {
  const std::string lower = Lower(locale);
  // "en_us.utf-8" becomes "en"; with no separator the whole text is the code. The match below is
  // exact, so "fil" is not taken for "fi".
  const std::string code = lower.substr(0, lower.find_first_of("_-.@"));
  if (code == "zh") {
    return ChineseVariant(lower);
  }
  for (const LanguageName& language : kLanguages) {
    if (code == language.code) {
      return language.name;
    }
  }
  return "Unknown";
}

}  // namespace engine
