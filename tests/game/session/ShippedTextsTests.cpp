#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/core/Language.h"
#include "game/core/TextKeys.h"
#include "game/core/Texts.h"
#include "game/session/GameContent.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShippedContent.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> KeysOf(const std::string& file) {
  const std::string text = testsupport::ReadBytes(fs::path(HEXHOLD_ASSET_DIR) / file);
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false, true);
  std::set<std::string> keys;
  for (auto it = document.begin(); it != document.end(); ++it) {
    keys.insert(it.key());
  }
  return keys;
}

std::set<std::string> GameKeys() {
  std::set<std::string> keys;
  for (const Common::TextEntry& entry : Common::TextKeys::All()) {
    keys.emplace(entry.key);
  }
  return keys;
}

TEST(ShippedTexts, EveryLanguageTableHoldsEveryKeyOfTheGameAndNoOther) {
  for (const Common::LanguageName& language : Common::kLanguages) {
    EXPECT_EQ(KeysOf(Common::GameContent::TextFile(language.language)), GameKeys())
        << language.code;
  }
}

TEST(ShippedTexts, TheChineseTableKeepsTheGamesOwnTexts) {
  const Common::GameContent& content = testsupport::ShippedContent();
  const Common::TextTable& chinese =
      content.texts[static_cast<std::size_t>(Common::Language::Chinese)];
  for (const Common::TextEntry& entry : Common::TextKeys::All()) {
    EXPECT_EQ(chinese.Get(entry.key), entry.chinese) << entry.key;
  }
}

// Chinese characters take three bytes in UTF-8, the first from E3 to E9.
bool HasChinese(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xE3 && byte <= 0xE9) {
      return true;
    }
  }
  return false;
}

TEST(ShippedTexts, TheEnglishTableHasNoChineseText) {
  const Common::GameContent& content = testsupport::ShippedContent();
  const Common::TextTable& english =
      content.texts[static_cast<std::size_t>(Common::Language::English)];
  for (const Common::TextEntry& entry : Common::TextKeys::All()) {
    // A language's own name stays in its language on every table.
    if (entry.key != "language.zh") {
      EXPECT_FALSE(HasChinese(english.Get(entry.key))) << entry.key;
    }
  }
}

// Every key is asked for by the code: named in full ("hud.dayBanner"), by the key its counted
// forms share ("result.days" for result.days.one and .other) or by its family
// ("tutorial." + the step type's name). The list of keys itself does not count.
TEST(ShippedTexts, EveryKeyIsUsedByTheCode) {
  const fs::path root = fs::path(HEXHOLD_ASSET_DIR).parent_path();
  std::string sources;
  for (const char* folder : {"game", "app"}) {
    for (const auto& file : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& path = file.path();
      if ((path.extension() == ".cpp" || path.extension() == ".h") &&
          path.filename() != "TextKeys.cpp") {
        sources += testsupport::ReadBytes(path);
      }
    }
  }
  ASSERT_FALSE(sources.empty()) << root;
  for (const Common::TextEntry& entry : Common::TextKeys::All()) {
    const std::string key(entry.key);
    const std::string base = key.substr(0, key.rfind('.'));
    const bool used = sources.find('"' + key + '"') != std::string::npos ||
                      sources.find('"' + base + '"') != std::string::npos ||
                      sources.find('"' + base + ".\"") != std::string::npos;
    EXPECT_TRUE(used) << key << " is in the tables but no code asks for it";
  }
}

}  // namespace
