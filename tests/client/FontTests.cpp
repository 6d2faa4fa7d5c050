#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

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
  EXPECT_FALSE(glyphs.Contains(0x9F8D));  // 龍
  EXPECT_TRUE(glyphs.AddText("龍"));
  EXPECT_FALSE(glyphs.AddText("龍"));
  EXPECT_TRUE(glyphs.Contains(0x9F8D));
  EXPECT_FALSE(glyphs.AddText("\xF0\x9F\x98\x80"));  // beyond the basic plane: not in the atlas
  // The ranges are ascending pairs ended by 0 and hold every character.
  const std::vector<unsigned short> ranges = glyphs.Ranges();
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.back(), 0);
  size_t covered = 0;
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
    EXPECT_LE(ranges[i], ranges[i + 1]);
    covered += static_cast<size_t>(ranges[i + 1] - ranges[i]) + 1;
  }
  EXPECT_EQ(covered, glyphs.Size());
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

TEST(FontSearch, NamesThePackageWhenNoFontIsFound) {
  const std::vector<std::string> none = {"/nonexistent/font.ttc"};
  EXPECT_EQ(FontLocator::Find(none), "");
  const std::string message = FontLocator::MissingMessage(none);
  EXPECT_NE(message.find("fonts-wqy-microhei"), std::string::npos);
  EXPECT_NE(message.find("/nonexistent/font.ttc"), std::string::npos);
}

TEST(FontSearch, FindsTheInstalledChineseFont) {
  if (FontLocator::Find(FontLocator::KnownPaths()).empty()) {
    GTEST_SKIP() << "no Chinese font installed here";
  }
  ImGui::CreateContext();
  FontAtlas atlas;
  atlas.Init(FontLocator::KnownPaths(), {});
  ASSERT_TRUE(atlas.HasChineseFont());
  EXPECT_TRUE(atlas.Update(24, 0));
  ASSERT_NE(atlas.Font(), nullptr);
  EXPECT_NE(atlas.Font()->FindGlyphNoFallback(0x7B2C), nullptr);  // 第
  EXPECT_EQ(atlas.Font()->FindGlyphNoFallback(0x9F8D), nullptr);  // 龍 is not there yet
  atlas.Notice("龍");
  EXPECT_FALSE(atlas.Update(24, 0.1));  // not twice in half a second
  EXPECT_TRUE(atlas.Update(24, 1.0));
  EXPECT_NE(atlas.Font()->FindGlyphNoFallback(0x9F8D), nullptr);
  EXPECT_FALSE(atlas.Update(26, 2.0));  // a small change of size keeps the atlas
  EXPECT_TRUE(atlas.Update(48, 3.0));
  EXPECT_FLOAT_EQ(atlas.BakedSize(), 48);
  ImGui::DestroyContext();
}

TEST(FontSearch, WithoutAChineseFontTheDefaultFontStandsIn) {
  ImGui::CreateContext();
  engine::LogCapture log;
  FontAtlas atlas;
  atlas.Init({"/nonexistent/font.ttc"}, {});
  EXPECT_FALSE(atlas.HasChineseFont());
  EXPECT_TRUE(log.Contains("fonts-wqy-microhei"));
  atlas.Update(24, 0);
  EXPECT_NE(atlas.Font(), nullptr);
  ImGui::DestroyContext();
}

}  // namespace
