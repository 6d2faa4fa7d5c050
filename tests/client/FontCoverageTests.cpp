/*
 * Checks that the Chinese font found on the machine can draw the text of the language tables. The
 * distinct code points of the tables are collected first, then each is looked up in an atlas built
 * from that font. The ImGui context is created before the atlas is set up and destroyed after the
 * last lookup.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/client/FontAtlas.h"
#include "app/client/FontLocator.h"
#include "app/client/GlyphSet.h"
#include "game/core/Language.h"
#include "game/session/GameContent.h"
#include "tests/support/FileBytes.h"

namespace {

// Every character of every language table, line breaks aside.
std::set<unsigned int> TableCharacters() {
  std::set<unsigned int> characters;
  for (const Common::LanguageName& language : Common::kLanguages) {
    const std::filesystem::path file = std::filesystem::path(HEXHOLD_TEST_ASSET_DIR) /
                                       Common::GameContent::TextFile(language.language);
    // With exceptions off, a broken table yields a discarded value, which the check below reports
    // with its file name; the last argument allows comments in the JSON.
    const nlohmann::json table =
        nlohmann::json::parse(testsupport::ReadBytes(file), nullptr, false, true);
    EXPECT_TRUE(table.is_object()) << file;
    for (const auto& text : table) {
      const std::string utf8 = text.get<std::string>();
      // The loop has no step of its own: NextCodepoint moves i past the character it reads.
      for (size_t i = 0; i < utf8.size();) {
        if (const unsigned int c = GlyphSet::NextCodepoint(utf8, i); c != '\n') {
          characters.insert(c);
        }
      }
    }
  }
  return characters;
}

// The game's font (fonts-wqy-microhei, a dependency of the package) draws every character of
// both languages: none falls back to the stand-in glyph.
TEST(FontCoverage, TheGamesFontHasAGlyphForEveryCharacterOfEveryLanguage) {
  const FontLocator::Font font = FontLocator::FindChinese();
  ASSERT_FALSE(font.path.empty()) << "no Chinese font: install fonts-wqy-microhei";
  ImGui::CreateContext();
  FontAtlas atlas;
  atlas.Init(font, {HEXHOLD_TEST_ASSET_DIR});
  ASSERT_TRUE(atlas.Update(24, 0));
  const std::set<unsigned int> characters = TableCharacters();
  // With empty tables the loop below would pass without checking anything.
  EXPECT_GT(characters.size(), 200u);  // Latin and Chinese alike
  for (const unsigned int c : characters) {
    EXPECT_NE(atlas.Font()->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
        << "U+" << std::hex << c << " in " << atlas.FontPath();
  }
  ImGui::DestroyContext();
}

}  // namespace
