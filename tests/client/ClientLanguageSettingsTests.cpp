#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/client/ClientLanguageSettings.h"
#include "app/client/ClientSettings.h"
#include "tests/support/TempDir.h"

namespace {

// The language as the settings window chooses it: kept in client-settings.json at once, and
// told once to the session, which builds the game again in it.
TEST(ClientLanguageSettings, AChosenLanguageIsKeptAndToldOnce) {
  const testsupport::TempDir dir("hexhold-language");
  ASSERT_TRUE(dir.Made());
  const std::string path = (dir.Path() / ClientSettings::kFileName).string();
  ClientSettings settings;
  ClientLanguageSettings languages(settings, path);
  EXPECT_EQ(languages.Language(), "zh");
  EXPECT_FALSE(languages.TakeChange());

  languages.SetLanguage("en");
  EXPECT_EQ(languages.Language(), "en");
  EXPECT_EQ(ClientSettings::Load(path).language, "en");
  EXPECT_TRUE(languages.TakeChange());
  EXPECT_FALSE(languages.TakeChange());

  languages.SetLanguage("en");  // already so
  languages.SetLanguage("fr");  // no table for it
  EXPECT_FALSE(languages.TakeChange());
  EXPECT_EQ(ClientSettings::Load(path).language, "en");
}

TEST(ClientLanguageSettings, AnUnknownLanguageInTheFileFallsBackToChineseAlone) {
  const testsupport::TempDir dir("hexhold-language");
  ASSERT_TRUE(dir.Made());
  const std::string path = (dir.Path() / ClientSettings::kFileName).string();
  for (const char* value : {R"("fr")", "1", R"("")"}) {
    SCOPED_TRACE(value);
    std::ofstream(path, std::ios::binary) << R"({"language": )" << value << R"(, "width": 800})";
    const ClientSettings settings = ClientSettings::Load(path);
    EXPECT_EQ(settings.language, "zh");
    EXPECT_EQ(settings.width, 800);
  }
}

}  // namespace
