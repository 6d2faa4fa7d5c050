/*
 * Checks two platform helpers through tables of inputs: the filter that decides which links may be
 * opened, and the mapping from a locale code to a language name. The link filter is tested
 * directly and then through an opener that records accepted links instead of launching them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/NullUrlOpener.h"

namespace {

struct UrlCase {
  const char* url;
  bool allowed;
};

// The scheme is compared without regard to case and must match whole, so "marketplace" does not
// pass as "market". A permitted scheme is not enough: an empty rest, a space or a control
// character still refuses the link.
TEST(UrlOpening, OnlyStoreAndWebLinksAreOpened) {
  const UrlCase cases[] = {
      {"market://details?id=com.hexhold.game", true},
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"https://", false},                      // a scheme with nothing behind it
      {"https://example.org/a b", false},       // two words
      {"https://example.org/\n--flag", false},  // a control character
      {"", false},
      {"marketplace://x", false},
  };
  for (const UrlCase& c : cases) {
    EXPECT_EQ(engine::UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
  }
}

TEST(UrlOpening, ARefusedLinkIsLoggedAndNotOpened) {
  // The capture is set up before the opener is used so that the refusal message is collected.
  engine::LogCapture log;
  engine::NullUrlOpener opener;
  EXPECT_FALSE(opener.Open("file:///home/me/secret"));
  EXPECT_TRUE(opener.Open("market://details?id=com.hexhold.game"));
  ASSERT_EQ(opener.Opened().size(), 1u);
  EXPECT_EQ(opener.Opened()[0], "market://details?id=com.hexhold.game");
  EXPECT_EQ(log.Count("refused to open the link"), 1u);
}

struct LocaleCase {
  const char* locale;
  const char* language;
};

// Case and the separator, "_" or "-", make no difference. For Chinese the region or script picks
// the variant, so "zh_TW" and "zh-Hant-HK" both give the traditional one. Codes without a known
// language give "Unknown".
TEST(SystemLanguage, ComesFromTheLocaleCode) {
  const LocaleCase cases[] = {
      {"en", "English"},
      {"en_US.UTF-8", "English"},
      {"EN-gb", "English"},
      {"zh_CN", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},
      {"zh-Hant-HK", "ChineseTraditional"},
      {"ru_RU", "Russian"},
      {"C", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
  };
  for (const LocaleCase& c : cases) {
    EXPECT_EQ(engine::AppInfo::LanguageFromLocale(c.locale), c.language) << c.locale;
  }
}

}  // namespace
