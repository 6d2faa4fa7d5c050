/*
 * Asks fontconfig for its best match for each of three Chinese language tags and takes the first
 * font whose character set holds the probe character. Every search loads its own configuration and
 * releases it on return. The result holds a copy of the path, so it does not depend on
 * fontconfig's memory.
 */
#include "app/client/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

// 第, in every Chinese font and in none without Chinese.
constexpr FcChar32 kProbe = 0x7B2C;

// Lets unique_ptr release the object on every return path.
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// An empty name loads the system's set-up. A named file is parsed into a new, empty configuration,
// so its contents decide which fonts are found. Null means that loading failed.
ConfigPtr LoadConfig(const std::string& configFile) {
  if (configFile.empty()) {
    return ConfigPtr(FcInitLoadConfigAndFonts());
  }
  ConfigPtr config(FcConfigCreate());
  const auto* file = reinterpret_cast<const FcChar8*>(configFile.c_str());
  if (!config || !FcConfigParseAndLoad(config.get(), file, FcTrue) ||
      !FcConfigBuildFonts(config.get())) {
    return nullptr;
  }
  return config;
}

// The best match for `language`, when it holds Chinese glyphs.
FontLocator::Font Match(FcConfig* config, const char* language) {
  PatternPtr pattern(FcPatternCreate());
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddLangSet(pattern.get(), FC_LANG, languages);
  // The pattern holds its own copy of the set, so this one is freed here.
  FcLangSetDestroy(languages);
  // fontconfig expects both substitutions, the configuration's rules and then the defaults, before
  // a match.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  FontLocator::Font font;
  FcChar8* file = nullptr;
  FcCharSet* characters = nullptr;
  if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &characters) == FcResultMatch &&
      FcCharSetHasChar(characters, kProbe)) {
    // The file name points into the match, so it is copied before the match is destroyed.
    font.path = reinterpret_cast<const char*>(file);
    // A pattern without an index leaves the face at 0.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.index);
  }
  return font;
}

}  // namespace

FontLocator::Font FontLocator::FindChinese(const std::string& configFile) {
  const ConfigPtr config = LoadConfig(configFile);
  if (!config) {
    return {};
  }
  for (const char* language : {"zh-cn", "zh-tw", "zh-hk"}) {
    Font font = Match(config.get(), language);
    // An empty path means the match failed the probe, so the next language is tried.
    if (!font.path.empty()) {
      return font;
    }
  }
  return {};
}

std::string FontLocator::MissingMessage() {
  return "fontconfig knows no font with Chinese glyphs; install the Debian package "
         "fonts-wqy-microhei (sudo apt-get install fonts-wqy-microhei). Chinese text shows as "
         "'?' until then.";
}
