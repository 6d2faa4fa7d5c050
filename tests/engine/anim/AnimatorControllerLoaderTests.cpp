/*
 * Tests the loader from both ends: the controller files the game ships must load and offer the
 * expected parameters and events, and damaged input must be refused with a message that says what
 * is wrong. Parse works on JSON already in memory and reports through an error string, while Load
 * takes a path, returns null on failure and writes to the log. The tests therefore read messages
 * from the string in one case and from a LogCapture in the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AnimatorController;
using engine::AnimatorControllerLoader;
using Type = AnimatorController::ParameterType;

// The shipped controllers.
const std::string kAnimDir = std::string(HEXHOLD_TEST_ASSET_DIR) + "/anim/";

bool HasParameter(const AnimatorController& c, const std::string& name, Type type) {
  // Lookup goes by the hash of the name and gives a negative index for an unknown one, so the sign
  // is tested before the index is used.
  const int index = c.FindParameter(AnimatorController::Hash(name));
  return index >= 0 && c.parameters[static_cast<size_t>(index)].type == type;
}

// Gathers each event name once over all states, because several clips may fire the same event.
// Sorting makes the result independent of the order of states in the file.
std::vector<std::string> EventNames(const AnimatorController& c) {
  std::vector<std::string> names;
  for (const auto& state : c.states) {
    for (const auto& event : state.clip.events) {
      if (std::find(names.begin(), names.end(), event.function) == names.end()) {
        names.push_back(event.function);
      }
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The shipped controllers carry the parameters and events the game's animation bridges use.
TEST(AnimatorControllerAssets, ShippedControllersHaveWhatTheGameDrives) {
  struct Case {
    const char* file;
    std::vector<std::pair<std::string, Type>> parameters;
    std::vector<std::string> events;
  };
  // The two lists are checked differently. Parameters are a minimum, so a controller may declare
  // more, but events must match exactly: an extra one in a clip fails the test, and an empty list
  // means the clips fire none.
  const Case cases[] = {
      {"hero_rider.json", {{"Invasion", Type::Bool}, {"Attack", Type::Trigger}}, {"Attack"}},
      {"horse.json", {{"Speed", Type::Float}}, {}},
      {"workman.json",
       {{"Speed", Type::Float},
        {"FinishOperation", Type::Trigger},
        {"StartFeeling", Type::Trigger},
        {"StartMining", Type::Trigger},
        {"StartHunting", Type::Trigger},
        {"StartFoodExtraction", Type::Trigger}},
       {"FootL", "FootR", "Finish", "Raise"}},
      {"enemy.json",
       {{"Speed", Type::Float}, {"StartAttack", Type::Trigger}, {"Win", Type::Trigger}},
       {"FootL", "FootR", "Finish", "Raise"}},
      {"loot_box.json", {{"OpenBox", Type::Trigger}}, {}},
  };
  // Capturing starts before the first Load, so the reason for a failed load can be shown in the
  // assertion below.
  engine::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto controller = AnimatorControllerLoader::Load(kAnimDir + c.file);
    // An ASSERT, because the controller is dereferenced next; one that fails to load ends the
    // whole test, not just its own case.
    ASSERT_NE(controller, nullptr) << (log.Lines().empty() ? "" : log.Lines().back());
    for (const auto& [name, type] : c.parameters) {
      EXPECT_TRUE(HasParameter(*controller, name, type)) << name;
    }
    // The cases are const and listed in reading order, so a copy is sorted to match what
    // EventNames returns.
    std::vector<std::string> expected = c.events;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EventNames(*controller), expected);
  }
}

TEST(AnimatorControllerLoader, RefusesABrokenControllerAsAWholeWithOneClearMessage) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message is a fragment that has to appear in the error, not its full text. The events
  // case, for example, puts an event at time 2 in a clip of length 1 and expects "outside the
  // clip".
  const Case cases[] = {
      {R"([])", "must be a JSON object"},
      {R"({"parameters": []})", "\"states\" is missing"},
      {R"({"states": []})", "lists no state"},
      {R"({"states": [{"name": "A"}]})", "state \"A\" needs a \"clip\""},
      {R"({"states": [{"name": "A", "clip": {"length": 0}}]})", "\"length\" above 0"},
      {R"({"states": [{"name": "A", "clip": {"length": 1}}, {"name": "A", "clip": {"length": 1}}]})",
       "declared twice"},
      {R"({"states": [{"name": "Any", "clip": {"length": 1}}]})", "cannot be called \"Any\""},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "function": "Hit"}]}}]})",
       "outside the clip"},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 0.5}]}}]})",
       "\"function\""},
      {R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A", "clip": {"length": 1}}]})",
       "\"type\" must be"},
      {R"({"states": [{"name": "A", "clip": {"length": 1}}], "defaultState": "B"})",
       "\"defaultState\""},
      {R"({"states": [{"name": "A", "clip": {"length": 1}}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "does not exist"},
      {R"({"states": [{"name": "A", "clip": {"length": 1}}], "transitions": [{"from": "A", "to": "A"}]})",
       "needs a condition or an \"exitTime\""},
      {R"({"states": [{"name": "A", "clip": {"length": 1}}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Nope", "mode": "true"}]}]})",
       "unknown parameter \"Nope\""},
      {R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A", "clip": {"length": 1}}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Speed", "mode": "trigger"}]}]})",
       "does not fit parameter \"Speed\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AnimatorController out;
    // A marker for spotting partial results: if Parse wrote to the output before finding the
    // fault, the name or the states would have changed.
    out.name = "untouched";
    std::string error;
    EXPECT_FALSE(
        AnimatorControllerLoader::Parse(nlohmann::json::parse(c.json), "broken.json", out, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The error must start with the source name given to Parse, so a message in the log can be
    // traced to its file.
    EXPECT_EQ(error.rfind("broken.json: ", 0), 0u) << error;
    EXPECT_EQ(out.name, "untouched");
    EXPECT_TRUE(out.states.empty());
  }
}

TEST(AnimatorControllerLoader, AMissingOrUnreadableFileLoadsNothingAndSaysWhich) {
  const testsupport::TempDir temp("hexhold-anim");
  ASSERT_TRUE(temp.Made());
  const std::filesystem::path& dir = temp.Path();
  const std::string damaged = (dir / "damaged.json").string();
  // The text breaks off inside a key, so it is invalid JSON. The stream is a temporary and closes
  // at the end of this statement, which puts the text on disk before Load reads it.
  std::ofstream(damaged) << R"({"states": [{"name": "Idle", "clip": {"len)";
  engine::LogCapture log;
  EXPECT_EQ(AnimatorControllerLoader::Load(kAnimDir + "no_such_controller.json"), nullptr);
  EXPECT_EQ(AnimatorControllerLoader::Load(kAnimDir), nullptr);  // a folder, not a file
  EXPECT_EQ(AnimatorControllerLoader::Load(damaged), nullptr);
  // Three failed loads must give three lines, one each. This also guards the indexing below, which
  // relies on the lines being in the order of the calls.
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_NE(log.Lines()[0].find("no_such_controller.json: cannot be opened"), std::string::npos)
      << log.Lines()[0];
  EXPECT_NE(log.Lines()[2].find("damaged.json: not valid JSON"), std::string::npos);
}

}  // namespace
