// The shipped scripts play what they say for every seed from 1 to 10, with the ads on as the
// game ships them (so they close the ads their purchases bring): a new game through the whole
// tutorial, a first tile bought past the tutorial, wood made, taken and sold. With the ads off
// (--no-ads) they play the same: their clicks on the ads' buttons are passed over at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;

struct ShippedScript {
  const char* name;
  const char* save;  // under tests/fixtures/scripts/; empty: a new game
  double seconds;
  std::vector<const char*> lines;  // printed in this order
};

const ShippedScript kScripts[] = {
    {"tutorial.txt",
     "",
     45,
     {"tutorial step 1 of 5 done: OpenHex", "tutorial step 2 of 5 done: CollectResource",
      "tutorial step 3 of 5 done: OpenHex", "tutorial step 4 of 5 done: SaleOfResources",
      "tutorial step 5 of 5 done: Upgrade", "tutorial finished", "period start: day 1"}},
    {"buy_first_tile.txt", "tutorial-done.json", 8, {"Hex (-2, 1) Stone factory opened"}},
    {"sell_wood.txt",
     "market-open.json",
     80,
     {"Hex (2, 0) Wood factory opened", "Wood to the hero", "market: sold"}},
};

class ShippedScriptsRun : public testsupport::HeadlessRunTest,
                          public testing::WithParamInterface<uint64_t> {
 protected:
  void PlayEach(bool noAds) {
    for (const ShippedScript& script : kScripts) {
      SCOPED_TRACE(script.name);
      fs::remove_all(dir);
      fs::create_directories(dir);
      if (*script.save != '\0') {
        ASSERT_NO_FATAL_FAILURE(StoreSave(
            testsupport::ReadBytes(fs::path(HEXHOLD_FIXTURE_DIR) / "scripts" / script.save)));
      }
      options.seed = GetParam();
      options.seconds = script.seconds;
      options.verbose = true;
      options.noAnalytics = true;
      options.noAds = noAds;
      options.script = (fs::path(HEXHOLD_ASSET_DIR) / "scripts" / script.name).string();
      const size_t before = Output().size();
      engine::LogCapture log;
      ASSERT_EQ(Run(), 0);
      const std::string out = Output().substr(before);
      size_t at = 0;
      for (const char* line : script.lines) {
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " missing or out of order in\n" << out;
      }
      EXPECT_FALSE(log.Contains("never came")) << "a click found nothing to press";
      EXPECT_EQ(log.Contains("script line"), noAds && log.Contains("never shows in this run"))
          << "only the ads' buttons are passed over, and only with the ads off";
    }
  }
};

TEST_P(ShippedScriptsRun, EachPlaysThroughWithoutAClickGoingAmiss) {
  PlayEach(false);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedScriptsRun, testing::Range<uint64_t>(1, 11));

class ShippedScriptsRunWithoutAds : public ShippedScriptsRun {};

TEST_P(ShippedScriptsRunWithoutAds, EachPlaysThroughPassingOverTheAdsButtons) {
  PlayEach(true);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedScriptsRunWithoutAds, testing::Range<uint64_t>(1, 4));

}  // namespace
