#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/headless/ReportLog.h"
#include "engine/scene/Scene.h"

namespace {

// A long verbose run prints a line per event for as long as it plays: what it printed must not
// stay in memory as well.
TEST(ReportLogTest, LinesThatArePrintedAreNotAlsoKept) {
  const engine::Scene scene;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ReportLog printed(scene, out);
  ReportLog kept(scene, nullptr);
  for (int i = 0; i < 1000; ++i) {
    printed.Stamped("period start: day " + std::to_string(i));
    kept.Line("line " + std::to_string(i));
  }
  EXPECT_TRUE(printed.Lines().empty());
  EXPECT_EQ(std::ftell(out), 35890);  // every line reached the output
  std::fclose(out);
  EXPECT_NE(kept.Lines().find("line 999\n"), std::string::npos);
}

}  // namespace
