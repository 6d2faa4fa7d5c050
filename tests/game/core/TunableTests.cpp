/*
 * Checks that one table of rows, each tying a JSON field to a struct member, sets defaults, reads
 * and validates a node, and produces the reference lines. ReadKind runs the whole path for the
 * reading tests: defaults first, then the node's values over them, then the reader's closing
 * check. The struct and its errors come back together, so a test can compare what was reported
 * with what was kept.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/core/Tunable.h"

namespace {

using nlohmann::json;

// A description of a made-up kind with one value of each sort.
struct Kind {
  // The initial values here differ from the defaults in the table, so a default found after
  // reading must have been written by SetDefaults.
  float reach = -1;
  int count = -1;
  engine::Color ring = engine::Color::Black();
  engine::Gradient pulse{engine::Color::Black(), engine::Color::Black()};
  std::string label = "unset";
  int hitPoints = -1;
  bool loud = false;
  engine::Gradient blink{engine::Color::Black(), engine::Color::Black()};

  // The span only points at the rows, so the array is static and outlives the call.
  static std::span<const Common::Tunable<Kind>> Table() {
    using T = Common::Tunable<Kind>;
    // Two rows name the type T because a method is called on them: Required or PairProblem. The
    // others are built from their braces alone.
    static const T table[] = {
        {"Reach", &Kind::reach, 3, {0.1f, 20.0f}, "units", "how far it reaches"},
        {"Count", &Kind::count, 2, {1, 9}, "", "how many"},
        {"Ring", &Kind::ring, {1, 0.5f, 0, 0.5f}, "the ring"},
        {"Pulse", &Kind::pulse, "the pulse"},
        {"Label", &Kind::label, "x{0}", "the label"},
        T{"HitPoints", &Kind::hitPoints, 0, {0, std::numeric_limits<int>::max()}, "", "its life"}
            .Required(),
        {"Loud", &Kind::loud, true, "whether it calls"},
        T{"Blink", &Kind::blink, {1, 0, 0, 1}, {0, 0, 1, 1}, "the blink"}.PairProblem(
            "wants two colours: off, on"),
    };
    return table;
  }
};

struct Read {
  Kind kind;
  Common::AssetErrors errors;
};

// SetDefaults must run before ReadAll, because a field that is absent or refused keeps whatever
// the struct already holds. Finish follows ReadAll, when the known fields have been asked for.
Read ReadKind(const json& node) {
  Read read;
  Common::Tunable<Kind>::SetDefaults(Kind::Table(), read.kind);
  Common::AssetReader reader(node, read.errors, "scene/kind.json", "Kind");
  Common::Tunable<Kind>::ReadAll(Kind::Table(), reader, read.kind);
  reader.Finish();
  return read;
}

TEST(TunableTest, DefaultsComeFromTheTableAndTheFileOverridesThem) {
  // HitPoints is the one required row, so even the test of defaults has to give it to stay free of
  // errors.
  const Read absent = ReadKind(json{{"HitPoints", 5}});
  EXPECT_TRUE(absent.errors.Empty());
  EXPECT_FLOAT_EQ(absent.kind.reach, 3);
  EXPECT_EQ(absent.kind.count, 2);
  EXPECT_EQ(absent.kind.ring, (engine::Color{1, 0.5f, 0, 0.5f}));
  // The row for Pulse names no colours, and its default is white, checked here halfway through the
  // gradient.
  EXPECT_EQ(absent.kind.pulse.Evaluate(0.5f), engine::Color::White());
  EXPECT_EQ(absent.kind.label, "x{0}");
  EXPECT_EQ(absent.kind.hitPoints, 5);
  EXPECT_TRUE(absent.kind.loud);
  // Evaluate(1) gives the second colour of the pair, blue; Evaluate(0) would give the first, red.
  EXPECT_EQ(absent.kind.blink.Evaluate(1), (engine::Color{0, 0, 1, 1}));

  const Read given = ReadKind(json{{"Reach", 0.5},
                                   {"Count", 9},
                                   {"Ring", "#00FF00"},
                                   {"Pulse", {"#FF0000"}},
                                   {"Label", "y"},
                                   {"HitPoints", 7},
                                   {"Loud", false},
                                   {"Blink", {"#00FF00", "#FFFFFF"}}});
  EXPECT_TRUE(given.errors.Empty());
  EXPECT_FLOAT_EQ(given.kind.reach, 0.5f);
  EXPECT_EQ(given.kind.count, 9);
  EXPECT_EQ(given.kind.ring, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(given.kind.pulse.Evaluate(1), (engine::Color{1, 0, 0, 1}));  // one colour: plain
  EXPECT_EQ(given.kind.label, "y");
  EXPECT_FALSE(given.kind.loud);
  EXPECT_EQ(given.kind.blink.Evaluate(0), (engine::Color{0, 1, 0, 1}));
}

TEST(TunableTest, BadValuesAreReportedAsTheReaderWordsThemAndKeepTheDefault) {
  struct Case {
    json node;
    std::string problem;
  };
  // Each node holds a single fault. HitPoints is given a good value wherever it is not itself
  // under test, or its absence would add a second error.
  const Case cases[] = {
      {json{{"Reach", 25}, {"HitPoints", 1}},
       "scene/kind.json: Kind: field \"Reach\" must be between 0.1 and 20, not 25"},
      {json{{"Count", 1.5}, {"HitPoints", 1}},
       "scene/kind.json: Kind: field \"Count\" must be a whole number, not 1.5"},
      {json{{"Ring", "red"}, {"HitPoints", 1}}, "field \"Ring\""},
      {json::object(), "scene/kind.json: Kind: field \"HitPoints\" missing"},
      {json{{"HitPoints", -1}}, "field \"HitPoints\" must be at least 0, not -1"},
      {json{{"HitPoints", 1}, {"Rech", 2}}, "field \"Rech\""},
      {json{{"HitPoints", 1}, {"Loud", "yes"}}, "field \"Loud\""},
      // A pair's own wording of a list of another length.
      {json{{"HitPoints", 1}, {"Blink", {"#FF0000"}}}, "wants two colours: off, on"},
      {json{{"HitPoints", 1}, {"Blink", {"#FF0000", "#00FF00", "#0000FF"}}},
       "wants two colours: off, on"},
  };
  for (const Case& c : cases) {
    const Read read = ReadKind(c.node);
    EXPECT_EQ(read.errors.Count(), 1u) << c.node.dump();
    EXPECT_TRUE(read.errors.Contains(c.problem))
        << c.node.dump() << ": " << read.errors.Messages().front();
    // A refused value is neither clamped nor rounded: a reach of 25 leaves 3, not the limit 20,
    // and a count of 1.5 leaves 2.
    EXPECT_FLOAT_EQ(read.kind.reach, 3) << c.node.dump();
    EXPECT_EQ(read.kind.count, 2) << c.node.dump();
    EXPECT_TRUE(read.kind.loud) << c.node.dump();
    EXPECT_EQ(read.kind.blink.Evaluate(0), (engine::Color{1, 0, 0, 1})) << c.node.dump();
  }
}

TEST(TunableTest, ReferenceLinesSayTypeRangeDefaultAndMeaning) {
  const std::vector<std::string> lines =
      Common::Tunable<Kind>::ReferenceLines(Kind::Table(), "Kind.");
  // The lines follow the order of the rows. An upper limit equal to the largest int is left out,
  // which gives "≥ 0", and a required row shows a dash for its default. Colours are written as
  // eight hex digits when they are not opaque: 0.5 of 255 is 127.5, rounded to 128, hex 80, so
  // Ring becomes #FF800080.
  const std::vector<std::string> expected = {
      "| `Kind.Reach` | units, 0.1–20 | 3 | how far it reaches |",
      "| `Kind.Count` | whole, 1–9 | 2 | how many |",
      "| `Kind.Ring` | colour | \"#FF800080\" | the ring |",
      "| `Kind.Pulse` | one or two colours | white | the pulse |",
      "| `Kind.Label` | text | \"x{0}\" | the label |",
      "| `Kind.HitPoints` | whole, ≥ 0, required | — | its life |",
      "| `Kind.Loud` | flag | true | whether it calls |",
      "| `Kind.Blink` | two colours | \"#FF0000\", \"#0000FF\" | the blink |",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
