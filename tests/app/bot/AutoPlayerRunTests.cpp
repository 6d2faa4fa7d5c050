// The bot of `hexhold --headless --autoplay` on the shipped island, from a new save game: it gets
// through the tutorial and buys tiles by riding and tapping, and its summary agrees with what
// the game holds at the end.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game/core/Player.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

class AutoPlayerRun : public testsupport::HeadlessRunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessRunTest::SetUp());
    options.autoplay = true;
    options.noAnalytics = true;
    options.noAds = true;
  }

  // The first number the pattern's group catches in the output; -1 when it is not there.
  int Number(const std::string& pattern) const {
    std::smatch match;
    const std::string out = Output();
    return std::regex_search(out, match, std::regex(pattern)) ? std::stoi(match[1].str()) : -1;
  }
};

TEST_F(AutoPlayerRun, FinishesTheTutorialThenBuysTilesAndUpgrades) {
  options.verbose = true;
  options.seconds = 120;
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();
  for (const char* step :
       {"tutorial step 1 of 5 done: OpenHex", "tutorial step 2 of 5 done: CollectResource",
        "tutorial step 3 of 5 done: OpenHex", "tutorial step 4 of 5 done: SaleOfResources",
        "tutorial step 5 of 5 done: Upgrade", "tutorial finished",
        "bot: pressed CastleUpgradeButton", "bot: buy the tile"}) {
    EXPECT_NE(out.find(step), std::string::npos) << step << "\n" << out;
  }
  // Two tiles are the tutorial's; the bot bought more of its own.
  EXPECT_GT(Number(R"(summary: day \d+, \d+ invasions survived, \d+ falls, (\d+) of)"), 3) << out;
}

// The summary's tiles and day are the game's, read by the run's own reporter, and the coins
// earned less those spent are what the purse gained since the new save game.
TEST_F(AutoPlayerRun, SummaryAgreesWithTheGame) {
  options.seconds = 700;  // the tutorial and the first invasion
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();
  const int tiles = Number(R"(summary: day \d+, \d+ invasions survived, \d+ falls, (\d+) of)");
  const int day = Number(R"(summary: day (\d+),)");
  const int coins = Number(R"(tiles open, (\d+) coins)");
  ASSERT_GT(day, 1) << out;
  EXPECT_EQ(Number(R"(autoplay: .* (\d+) of \d+ tiles open)"), tiles) << out;
  EXPECT_EQ(Number(R"(autoplay: .*\(day (\d+) now\))"), day) << out;
  EXPECT_EQ(Number(R"(autoplay: .* (\d+) falls)"), 0) << out;
  const int earned = Number(R"((\d+) coins earned)");
  const int spent = Number(R"((\d+) spent)");
  EXPECT_EQ(earned - spent, coins - Common::Player().GetCoinInfo()) << out;
  EXPECT_GT(Number(R"(enemies killed (\d+) by the hero)") + Number(R"(and (\d+) by the guns)"), 0)
      << out;
}

}  // namespace
