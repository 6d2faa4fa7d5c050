/*
 * Breaks Chinese and western text into lines of a given width and compares the pieces, first on
 * small cases for each rule, then on a long privacy text at many widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/TextLines.h"

namespace {

// Every character one pixel wide, so a width is a count of characters.
std::vector<std::string> Lines(const std::string& text, float width) {
  std::vector<TextLines::Line> lines;
  TextLines::Break(
      text, width, [](uint32_t) { return 1.0f; }, lines);
  std::vector<std::string> out;
  for (const TextLines::Line& line : lines) {
    // The line's ends are byte offsets into the UTF-8 text, not character counts: four Chinese
    // characters take 12 bytes. A blank line has equal ends and gives an empty string.
    out.push_back(text.substr(line.begin, line.end - line.begin));
  }
  return out;
}

TEST(TextLinesTest, BreaksWhereChineseAndWesternTextMayBreak) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // In the full stop case the second line has room for five characters, up to 私, but the stop
  // would then open the third; so 私 moves down with it and the line keeps four.
  const Case cases[] = {
      {"between characters", "我们非常重视您的", 4, {"我们非常", "重视您的"}},
      {"a full stop goes down with the character before it",
       "我们非常重视您的隐私。",
       5,
       {"我们非常重", "视您的隐", "私。"}},
      {"and a comma", "本游戏只在您的设备，上", 9, {"本游戏只在您的设", "备，上"}},
      {"an opening bracket goes down with what it opens", "我说了「好」", 4, {"我说了", "「好」"}},
      {"at spaces, which are dropped", "hello world again", 11, {"hello world", "again"}},
      {"a word longer than the line is cut", "abcdefgh", 3, {"abc", "def", "gh"}},
      {"line breaks are kept", "隐私政策\n\n我们", 10, {"隐私政策", "", "我们"}},
      {"everything fits", "隐私政策", 10, {"隐私政策"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.what;
  }
}

TEST(TextLinesTest, NoLineOfTheShippedPrivacyTextStartsWithAClosingMark) {
  const std::string text =
      "我们非常重视您的隐私。本游戏只在您的设备上保存游戏进度和设置，不收集您的姓名、电话号码或位置"
      "信息。广告由第三方广告服务提供，其可能使用设备标识符来展示广告，详情请参阅广告服务商的隐私政"
      "策。如有任何疑问，请通过应用商店页面与我们联系。";
  for (float width = 3; width <= 40; ++width) {
    for (const std::string& line : Lines(text, width)) {
      for (const char* mark : {"。", "，", "、"}) {
        // A search from the end that starts at 0 can match only at 0, so this asks whether the
        // line begins with the mark.
        EXPECT_NE(line.rfind(mark, 0), 0u) << "width " << width << ": " << line;
      }
    }
  }
}

}  // namespace
