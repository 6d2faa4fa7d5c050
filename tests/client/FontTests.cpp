/*
 * Checks the way Chinese text gets to the screen: decoding UTF-8, collecting the characters the
 * atlas must hold, finding a font that has them, and baking the atlas again as characters or sizes
 * change. Most font searches are pointed at a single folder through a fontconfig file written for
 * the test, so other installed fonts do not sway them. Checks that need a font from the machine
 * are skipped when it is not there. The atlas tests create an ImGui context first and destroy it
 * at their end.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/client/FontAtlas.h"
#include "app/client/FontLocator.h"
#include "app/client/GlyphSet.h"
#include "engine/core/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

struct DecodeCase {
  const char* what;
  std::string text;
  std::vector<unsigned int> codepoints;
};

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
  // A broken sequence gives one U+FFFD, and a byte that does not belong to it is read again as its
  // own character: E7 z z gives U+FFFD, z, z. The two bytes left of a three-byte character cut
  // short give one U+FFFD together.
  const DecodeCase cases[] = {
      {"ascii", "ab", {'a', 'b'}},
      {"chinese", "第天", {0x7B2C, 0x5929}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"cut short", "a\xE7\xAC", {'a', 0xFFFD}},
      {"lone continuation", "\x80z", {0xFFFD, 'z'}},
      {"bad continuation", "\xE7zz", {0xFFFD, 'z', 'z'}},
  };
  for (const DecodeCase& c : cases) {
    std::vector<unsigned int> got;
    // NextCodepoint moves i past the bytes it used, so the loop has no step of its own and ends
    // only if broken input moves i too.
    for (size_t i = 0; i < c.text.size();) {
      got.push_back(GlyphSet::NextCodepoint(c.text, i));
    }
    EXPECT_EQ(got, c.codepoints) << c.what;
  }
}

TEST(Glyphs, CoverTheGameTextsAndGrowWithNewCharacters) {
  GlyphSet glyphs;
  for (unsigned int c :
       {0x7B2Cu, 0x5929u, 0x5165u, 0x4FB5u, 0x88ABu, 0x83B7u, 0x80DCu}) {  // 第 天 入 侵 被 获 胜
    EXPECT_TRUE(glyphs.Contains(c)) << std::hex << c;
  }
  // The probe for growth, here and in the atlas test below. If the starting set ever gains this
  // character, both tests need another one.
  EXPECT_FALSE(glyphs.Contains(0x9F8D));  // 龍
  EXPECT_TRUE(glyphs.AddText("龍"));
  // The result tells whether the set grew, so the same text a second time gives false.
  EXPECT_FALSE(glyphs.AddText("龍"));
  EXPECT_TRUE(glyphs.Contains(0x9F8D));
  EXPECT_FALSE(glyphs.AddText("\xF0\x9F\x98\x80"));  // beyond the basic plane: not in the atlas
  const std::vector<unsigned int>& all = glyphs.Codepoints();
  // Checked after a character was added, so an addition must keep the order too, not just the
  // first filling.
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "each once";
}

TEST(Glyphs, AreReadFromTheAssetTexts) {
  const testsupport::TempDir dir("hexhold-glyphs");
  ASSERT_TRUE(dir.Made());
  const std::filesystem::path& folder = dir.Path();
  std::filesystem::create_directories(folder / "panels");
  std::ofstream(folder / "panels" / "rate.json") << R"({"title": "鱼"})";
  std::ofstream(folder / "notes.bin") << "鲸";  // not a text asset
  GlyphSet glyphs;
  glyphs.AddFolder(folder.string());
  EXPECT_TRUE(glyphs.Contains(0x9C7C));             // 鱼
  EXPECT_FALSE(glyphs.Contains(0x9CB8));            // 鲸
  glyphs.AddFolder((folder / "missing").string());  // nothing there: nothing happens
}

// A fontconfig set-up that knows only the fonts of `folder`.
std::string ConfigWithFontsOf(const std::filesystem::path& dir, const std::string& folder) {
  // A second call with the same dir overwrites this file, so a configuration must be used before
  // the next one is written.
  const std::filesystem::path file = dir / "fonts.conf";
  std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                      << "<fontconfig><dir>" << folder << "</dir></fontconfig>\n";
  return file.string();
}

// fontconfig falls back to any font; one without Chinese glyphs is not taken, and the message
// names the package to install.
TEST(FontSearch, AFontWithoutChineseIsNotTaken) {
  const testsupport::TempDir dir("hexhold-fonts");
  ASSERT_TRUE(dir.Made());
  EXPECT_EQ(FontLocator::FindChinese(ConfigWithFontsOf(dir.Path(), "/nonexistent")).path, "");
  const std::string latinOnly = "/usr/share/fonts/truetype/dejavu";
  if (std::filesystem::is_directory(latinOnly)) {
    EXPECT_EQ(FontLocator::FindChinese(ConfigWithFontsOf(dir.Path(), latinOnly)).path, "");
  }
  EXPECT_NE(FontLocator::MissingMessage().find("fonts-wqy-microhei"), std::string::npos);
}

TEST(FontSearch, FindsTheInstalledChineseFont) {
  // Without an argument the machine's own fontconfig set-up is searched, so the outcome depends on
  // what is installed.
  const FontLocator::Font font = FontLocator::FindChinese();
  if (font.path.empty()) {
    GTEST_SKIP() << "no Chinese font installed here";
  }
  ImGui::CreateContext();
  FontAtlas atlas;
  atlas.Init(font, {});
  ASSERT_TRUE(atlas.HasChineseFont());
  EXPECT_EQ(atlas.FontPath(), font.path);
  // Update takes the wanted size and the time in seconds, and returns true when it baked the atlas
  // anew.
  EXPECT_TRUE(atlas.Update(24, 0));
  ASSERT_NE(atlas.Font(), nullptr);
  EXPECT_NE(atlas.Font()->FindGlyphNoFallback(0x7B2C), nullptr);  // 第
  EXPECT_EQ(atlas.Font()->FindGlyphNoFallback(0x9F8D), nullptr);  // 龍 is not there yet
  // Notice only records the character; the glyph comes with a later Update. The last bake was at
  // 0, so 0.1 is too soon and 1.0 is late enough.
  atlas.Notice("龍");
  EXPECT_FALSE(atlas.Update(24, 0.1));  // not twice in half a second
  EXPECT_TRUE(atlas.Update(24, 1.0));
  EXPECT_NE(atlas.Font()->FindGlyphNoFallback(0x9F8D), nullptr);
  // A second has passed since the bake at 1.0, so it is the size that decides here: 26 is close
  // enough to the baked 24, while 48 is not.
  EXPECT_FALSE(atlas.Update(26, 2.0));  // a small change of size keeps the atlas
  EXPECT_TRUE(atlas.Update(48, 3.0));
  EXPECT_FLOAT_EQ(atlas.BakedSize(), 48);
  ImGui::DestroyContext();
}

// The packaged font is found in its own folder, whatever else the system has.
TEST(FontSearch, FindsWenQuanYiInItsFolder) {
  const std::string folder = "/usr/share/fonts/truetype/wqy";
  if (!std::filesystem::is_directory(folder)) {
    GTEST_SKIP() << "fonts-wqy-microhei is not installed here";
  }
  const testsupport::TempDir dir("hexhold-fonts");
  ASSERT_TRUE(dir.Made());
  const FontLocator::Font font = FontLocator::FindChinese(ConfigWithFontsOf(dir.Path(), folder));
  // Searching backwards from position 0 can match only at the very front, so this asks whether the
  // path starts with the folder.
  EXPECT_EQ(font.path.rfind(folder, 0), 0u) << font.path;
}

TEST(FontSearch, WithoutAChineseFontTheDefaultFontStandsIn) {
  ImGui::CreateContext();
  engine::LogCapture log;
  FontAtlas atlas;
  // An empty font stands for a search that found nothing, so the test runs the same on a machine
  // that has a Chinese font.
  atlas.Init({}, {});
  EXPECT_FALSE(atlas.HasChineseFont());
  EXPECT_TRUE(log.Contains("fonts-wqy-microhei"));
  atlas.Update(24, 0);
  EXPECT_NE(atlas.Font(), nullptr);
  ImGui::DestroyContext();
}

}  // namespace
