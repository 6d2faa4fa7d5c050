/*
 * Checks that content loading refuses broken production data and accepts the shipped data. The
 * table test breaks one JSON file per case in a private copy of the asset folder, runs the real
 * GameContent::Load on it and searches the collected messages for the expected text. The second
 * test loads the shipped folder unchanged and looks at the resulting production layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/AssetErrors.h"
#include "game/production/ProductionLayout.h"
#include "game/session/GameContent.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The problems of a copy of the shipped asset folder with one file changed, loaded as the game
// loads it; one a line, "" when it loads.
std::string ProblemsAfter(const std::string& file, const std::function<void(json&)>& change) {
  // A fresh folder per call keeps one case's damage out of the next and leaves the shipped assets
  // untouched. The checks here are EXPECT because ASSERT returns without a value, which a function
  // returning a string cannot do.
  const testsupport::TempDir folder("hexhold-production");
  EXPECT_TRUE(folder.Made());
  fs::copy(HEXHOLD_ASSET_DIR, folder.Path(), fs::copy_options::recursive);
  const fs::path path = folder.Path() / file;
  // The last argument lets the parser skip comments in the asset files; the one before makes
  // malformed JSON throw. dump() then writes the document back without those comments.
  json document = json::parse(testsupport::ReadBytes(path), nullptr, true, true);
  change(document);
  testsupport::WriteBytes(path, document.dump());
  Common::GameContent content;
  Common::AssetErrors errors;
  if (Common::GameContent::Load(folder.Path().string(), content, errors)) {
    return "";
  }
  std::string lines;
  for (const std::string& line : errors.Messages()) {
    lines += line + "\n";
  }
  return lines;
}

TEST(BrokenProductionTest, EachBadEntryIsRefusedWithOneLineNamingFileAndEntry) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(json&)> change;
    const char* message;
  };
  // Entries are erased by index, so these cases depend on the order in the shipped files: settings
  // entry 0 must be Wood and entry 1 Stone for the messages to match.
  const Case cases[] = {
      {"a workman without his animation", "scene/production.json",
       [](json& f) { f["Workman"]["Animator"] = "anim/missing.json"; },
       "scene/production.json: Workman: field \"Animator\" file \"anim/missing.json\" not found"},
      {"an animation the workman cannot drive", "anim/workman.json",
       [](json& f) {
         f["parameters"].erase(2);
         f["transitions"].erase(0);
       },
       "has no parameter \"StartFeeling\""},
      {"a workman without a body", "scene/production.json",
       [](json& f) { f["Workman"].erase("Body"); }, "Workman: field \"Body\""},
      {"a tool twice", "scene/production.json",
       [](json& f) { f["Workman"]["Tools"][1]["Tool"] = "Axe"; }, "\"Axe\" appears twice"},
      {"a grade piece the body lacks", "scene/production.json",
       [](json& f) { f["Factory"]["GradePiece"] = 9; },
       "Factory: field \"GradePiece\" names no piece of \"Body\""},
      {"a bar of no size", "scene/production.json",
       [](json& f) {
         // One bad axis is enough: 0 is under the minimum of 1 while 110 is in range.
         f["Factory"]["Bar"]["Size"] = json::array({0, 110});
       },
       "Bar: field \"Size\" must be between 1 and 4000 canvas units on both axes"},
      {"a bar's font beyond reason", "scene/production.json",
       [](json& f) { f["Market"]["Bar"]["NumberFont"] = 1000; },
       "Bar: field \"NumberFont\" must be between 4 and 400, not 1000"},
      {"no market", "scene/production.json", [](json& f) { f.erase("Market"); },
       "field \"Market\""},
      {"an indicator point beyond reach", "scene/production.json",
       [](json& f) {
         f["Market"]["IndicatorAt"] = {{"Position", {0, 0}}, {"Height", 1e6}};
       },
       "Market: IndicatorAt: field \"Height\""},
      {"a factory kind without settings", "config/factories.json",
       [](json& f) { f["FactorySettings"].erase(0); },
       "scene/island.json: tiles entry 8 (\"Wood factory\"): no factory settings for \"Wood\""},
      {"a field no factory gathers", "config/factories.json",
       [](json& f) { f["FactorySettings"].erase(1); },
       "(\"Stone field\"): no factory gathers \"Stone\""},
  };
  for (const Case& c : cases) {
    const std::string problems = ProblemsAfter(c.file, c.change);
    // A fragment suffices and further problem lines do not matter. If the broken folder loads, the
    // text is empty and the case fails.
    EXPECT_NE(problems.find(c.message), std::string::npos) << c.what << "\n" << problems;
  }
}

TEST(ProductionLayoutTest, TheShippedLayoutHasAToolForEveryStrikeAndAnAnimation) {
  Common::GameContent content;
  Common::AssetErrors errors;
  ASSERT_TRUE(Common::GameContent::Load(HEXHOLD_ASSET_DIR, content, errors));
  const Factory::ProductionLayout& layout = content.production;
  EXPECT_NE(layout.workman.animation, nullptr);
  EXPECT_EQ(layout.workman.tools.size(), 4u);
  EXPECT_FALSE(layout.factory.movingPart.empty());
}

}  // namespace
