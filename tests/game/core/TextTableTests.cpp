/*
 * Checks that a text table reads from a JSON document, that faulty documents are refused, and that
 * placeholders and counted forms come out right. The reading tests begin with a document holding
 * each built-in key, alter an entry or two and pass it through Read, which leaves the problems in
 * an error list owned by the caller. The placeholder and fill tests call static functions and need
 * no document.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/core/TextKeys.h"
#include "game/core/TextTable.h"

namespace {

using Common::TextTable;

// Every key with its built-in Chinese text, then `change` applied.
nlohmann::json BuiltInDocument() {
  nlohmann::json document = nlohmann::json::object();
  for (const Common::TextEntry& entry : Common::TextKeys::All()) {
    document[std::string(entry.key)] = std::string(entry.chinese);
  }
  return document;
}

// The caller owns `errors`, so the problems can still be looked at once the local reader is gone.
// Finish comes last, after the table has taken its fields from the reader.
TextTable Read(const nlohmann::json& document, Common::AssetErrors& errors) {
  Common::AssetReader file(document, errors, "text/en.json", "");
  TextTable table = TextTable::Read(file);
  file.Finish();
  return table;
}

TEST(TextTableTest, AFullTableReadsAndItsTextsReplaceTheBuiltInOnes) {
  nlohmann::json document = BuiltInDocument();
  document["hud.dayBanner"] = "Day {day}";
  Common::AssetErrors errors;
  const TextTable table = Read(document, errors);
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(errors.Empty()) << errors.Messages().front();
  EXPECT_EQ(table.Get("hud.dayBanner"), "Day {day}");
  EXPECT_EQ(table.Get("hud.invasionBanner"), "入侵");
}

TEST(TextTableTest, AMissingOrUnknownKeyAnEmptyTextOrOtherPlaceholdersAreRefused) {
  struct Case {
    const char* key;
    const char* text;  // null: the key is left out
    const char* says;
  };
  const Case cases[] = {
      {"hud.dayBanner", nullptr, "field \"hud.dayBanner\" missing"},
      {"hud.dayBannr", "Day {day}", "unknown field \"hud.dayBannr\""},
      {"menu.close", "", "\"menu.close\""},
      {"hud.dayBanner", "Day", "has the placeholders none; the game fills in {day}"},
      {"hud.dayBanner", "Day {days}", "has the placeholders {days}; the game fills in {day}"},
      {"tutorial.CollectResource", "Collect %d",
       "has the placeholders %d; the game fills in {count}"},
      {"tutorial.CollectResource", "{count} of {count}", "has the placeholders {count} {count}"},
      {"result.days.one", "one day", "the game fills in {days}"},
  };
  // A fresh document for each case keeps the faults apart. The misspelt "hud.dayBannr" is added
  // beside the intact "hud.dayBanner", so one unknown field is expected and no missing one.
  for (const Case& c : cases) {
    nlohmann::json document = BuiltInDocument();
    if (c.text == nullptr) {
      document.erase(c.key);
    } else {
      document[c.key] = c.text;
    }
    Common::AssetErrors errors;
    Read(document, errors);
    // An ASSERT, because front() below needs a message to be there.
    ASSERT_EQ(errors.Count(), 1u) << c.key;
    EXPECT_NE(errors.Messages().front().find(c.says), std::string::npos)
        << errors.Messages().front();
  }
}

TEST(TextTableTest, PlaceholdersAreNamesInBracesAndPercentFormsButNotADoubledPercent) {
  EXPECT_EQ(TextTable::Placeholders("%d 秒后可领取奖励"), std::vector<std::string>{"%d"});
  EXPECT_EQ(TextTable::Placeholders("{name}\n等级{level}"),
            (std::vector<std::string>{"{name}", "{level}"}));
  // A doubled percent, empty braces, a name with spaces round it and an unclosed brace all count
  // as plain text.
  EXPECT_TRUE(TextTable::Placeholders("100%% {} { x } {").empty());
  // A single percent at the very end has no letter after it and is still listed, as "%".
  EXPECT_EQ(TextTable::Placeholders("100%"), std::vector<std::string>{"%"});
}

TEST(TextTableTest, FillPutsTheValueInEveryPlaceOfItsName) {
  EXPECT_EQ(TextTable::Fill("{n} and {n}, {m}", "n", "7"), "7 and 7, {m}");
  // The value put in is not searched again, so a value that looks like its own placeholder stays
  // as it is.
  EXPECT_EQ(TextTable::Fill("{n}", "n", "{n}"), "{n}");
}

TEST(TextTableTest, ACountedTextTakesTheFormOfOneOnlyForOne) {
  nlohmann::json document = BuiltInDocument();
  document["result.days.one"] = "{days} day";
  document["result.days.other"] = "{days} days";
  Common::AssetErrors errors;
  const TextTable english = Read(document, errors);
  ASSERT_TRUE(errors.Empty()) << errors.Messages().front();
  struct Case {
    long long days;
    const char* english;
    const char* chinese;
  };
  // 21 shows that the whole number decides the form, not its last digit.
  const Case cases[] = {
      {0, "0 days", "0 天"}, {1, "1 day", "1 天"}, {2, "2 days", "2 天"}, {21, "21 days", "21 天"}};
  // A table built without a document holds the built-in Chinese texts.
  const TextTable chinese;
  for (const Case& c : cases) {
    EXPECT_EQ(english.Counted("result.days", "days", c.days), c.english);
    EXPECT_EQ(chinese.Counted("result.days", "days", c.days), c.chinese);
  }
}

}  // namespace
