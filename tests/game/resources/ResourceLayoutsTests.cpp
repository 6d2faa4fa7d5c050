/*
 * Checks how resource node layouts are read from JSON and which design each node gets. A small
 * valid document is built in memory, read through an AssetReader against a two-record catalogue,
 * and the result or the gathered errors are examined. The failure test takes the same document,
 * damages one spot per case and expects a single message, so the valid document must stay free of
 * errors for the cases to mean anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/resources/ResourceLayouts.h"
#include "game/resources/ResourcesStorage.h"
#include "tests/support/ResourceRecord.h"

namespace {

using Common::ResourceType;
using nlohmann::json;
using ResourcesCode::ResourceLayouts;
using ResourcesCode::ResourcesStorage;
using testsupport::ResourceRecord;

constexpr const char* kFile = "scene/resource_nodes.json";

json Look(const char* shape, double height) {
  // In nlohmann::json a braced list of pairs that each begin with a string becomes an object,
  // while {0.5, 0.5} becomes an array.
  return {{"Shape", shape}, {"Size", {0.5, 0.5}}, {"Height", height}, {"Color", "#336633"}};
}

// A small, valid file: two piece templates, twelve field slots, two tree designs.
json ValidFile() {
  // The slot count follows kMaxNodesPerField, because a file with one slot fewer is refused. Slot
  // 11, the last, lies at about (1.1, -1.1).
  json slots = json::array();
  for (int i = 0; i < ResourceLayouts::kMaxNodesPerField; ++i) {
    slots.push_back({{"Position", {0.1 * i, -0.1 * i}}});
  }
  json curve = json::array({{{"Time", 0}, {"Value", 0}}, {{"Time", 1}, {"Value", 0}}});
  json coin = Look("Cylinder", 0);
  coin["Name"] = "CoinPiece";
  coin["Curve"] = curve;
  json log = Look("Box", 0);
  log["Name"] = "WoodPiece";
  log["Curve"] = curve;
  json pine = {{"Name", "Pine"},
               {"ResourceType", "Wood"},
               {"NeededTool", "Axe"},
               {"RespownTime", 8},
               {"Pieces", {Look("Cylinder", 0), Look("Cone", 1), Look("Cone", 2)}},
               {"ContactPoints", {{{"Position", {1, 0}}}, {{"Position", {-1, 0}}}}}};
  // Assignment copies the whole JSON value, so Oak differs from Pine in name alone and both serve
  // Wood.
  json oak = pine;
  oak["Name"] = "Oak";
  return {{"Pieces", {coin, log}}, {"FieldSlots", slots}, {"Nodes", {pine, oak}}};
}

class ResourceLayoutsTest : public ::testing::Test {
 protected:
  // Messages go to the fixture's errors, which the caller inspects afterwards. The qualified
  // ResourceLayouts::Read is needed because the plain name would find this method.
  ResourceLayouts Read(const json& document) {
    Common::AssetReader file(document, errors, kFile, "");
    ResourceLayouts layouts = ResourceLayouts::Read(file, catalogue);
    file.Finish();
    return layouts;
  }

  // The names here must match the templates in ValidFile: the catalogue is checked against
  // "Pieces", so dropping WoodPiece there is an error.
  ResourcesStorage catalogue{{ResourceRecord(ResourceType::Coin, "CoinPiece"),
                              ResourceRecord(ResourceType::Wood, "WoodPiece")}};
  Common::AssetErrors errors;
};

TEST_F(ResourceLayoutsTest, AValidFileGivesItsTemplatesSlotsAndDesigns) {
  const ResourceLayouts layouts = Read(ValidFile());
  ASSERT_TRUE(errors.Empty()) << errors.Messages().front();
  ASSERT_NE(layouts.Piece("CoinPiece"), nullptr);
  EXPECT_EQ(layouts.Piece("Nothing"), nullptr);
  EXPECT_EQ(layouts.fieldSlots.size(), 12u);
  ASSERT_EQ(layouts.nodes.size(), 2u);
  const auto& pine = layouts.nodes[0];
  EXPECT_EQ(pine.pieces.size(), 3u);
  EXPECT_EQ(pine.contactPoints[1], glm::vec3(-1, 0, 0));
  EXPECT_EQ(pine.respownTime, 8.0f);
  EXPECT_EQ(pine.neededTool, ResourcesCode::ToolType::Axe);
  // Designs of a kind are handed out in turn.
  EXPECT_EQ(layouts.NodeFor(ResourceType::Wood, 0)->name, "Pine");
  EXPECT_EQ(layouts.NodeFor(ResourceType::Wood, 1)->name, "Oak");
  // Two designs serve Wood, so index 2 wraps round to the first.
  EXPECT_EQ(layouts.NodeFor(ResourceType::Wood, 2)->name, "Pine");
  EXPECT_EQ(layouts.NodeFor(ResourceType::Stone, 0), nullptr);
}

// Every broken file is refused with a message naming the file, the entry and the problem.
TEST_F(ResourceLayoutsTest, BrokenFilesAreRefusedWithOneClearMessage) {
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* where;
    const char* message;
  };
  // Messages number entries from 1 while the edits index from 0, so breaking Nodes[0] is expected
  // under "Nodes entry 1".
  const Case cases[] = {
      {"a node with one piece",
       [](json& f) { f["Nodes"][0]["Pieces"] = json::array({Look("Box", 0)}); },
       "Nodes entry 1 (\"Pine\")", "at least two pieces"},
      {"a node with no pieces", [](json& f) { f["Nodes"][1]["Pieces"] = json::array(); },
       "Nodes entry 2 (\"Oak\")", "at least two pieces"},
      {"a kind the catalogue lacks", [](json& f) { f["Nodes"][0]["ResourceType"] = "Iron"; },
       "Nodes entry 1 (\"Pine\")", "no record for \"Iron\""},
      {"a tool no workman strikes with", [](json& f) { f["Nodes"][0]["NeededTool"] = "Hammer"; },
       "Nodes entry 1 (\"Pine\")", "Hammer"},
      {"no contact point", [](json& f) { f["Nodes"][0]["ContactPoints"] = json::array(); },
       "Nodes entry 1 (\"Pine\")", "at least one place"},
      {"a contact point far away",
       [](json& f) {
         // 50 units along one axis is beyond the limit of 20 named in the message.
         f["Nodes"][0]["ContactPoints"][0]["Position"] = {50, 0};
       },
       "ContactPoints entry 1", "within 20 units"},
      {"a twin design name", [](json& f) { f["Nodes"][1]["Name"] = "Pine"; }, "Nodes entry 2",
       "appears twice"},
      {"a template the catalogue names is missing", [](json& f) { f["Pieces"].erase(1); }, kFile,
       "\"WoodPiece\""},
      {"too few field slots", [](json& f) { f["FieldSlots"].erase(0); }, kFile, "needs 12 places"},
      {"a piece without colour", [](json& f) { f["Nodes"][0]["Pieces"][1].erase("Color"); },
       "Pieces entry 2", "Color"},
      {"an unknown shape", [](json& f) { f["Nodes"][0]["Pieces"][0]["Shape"] = "Star"; },
       "Pieces entry 1", "Star"},
      {"a misspelt field", [](json& f) { f["Nodes"][0]["RespawnTime"] = 3; }, "Nodes entry 1",
       "unknown field \"RespawnTime\""},
      {"a curve key out of range", [](json& f) { f["Pieces"][0]["Curve"][0]["Time"] = 2; },
       "Curve entry 1", "Time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Errors and document are renewed for each case; leftovers would spoil the count of one below.
    errors = {};
    json file = ValidFile();
    c.breakIt(file);
    Read(file);
    // One damaged spot must not set off follow-up messages. The check is fatal because front()
    // needs at least one message.
    ASSERT_EQ(errors.Count(), 1u) << testing::PrintToString(errors.Messages());
    const std::string message = errors.Messages().front();
    EXPECT_NE(message.find(kFile), std::string::npos) << message;
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

}  // namespace
