// The scripted headless run of the production loop on the default island: the hero buys the wood
// factory, its workman fills the warehouse, the hero takes the wood in doubling batches and sells
// it at the market, where wood is the resource of the day.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app/platform/FileKeyValueStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;

class SellWoodRun : public testsupport::HeadlessRunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessRunTest::SetUp());
    options.seconds = 75;
    options.verbose = true;
    options.noAnalytics = true;
    options.script = (fs::path(HEXHOLD_ASSET_DIR) / "scripts" / "sell_wood.txt").string();
  }
  // The numbers of every line of the form "<stamp> <prefix><n><rest>".
  static std::vector<int> Numbers(const std::string& out, const std::string& pattern) {
    std::vector<int> numbers;
    const std::regex line(pattern);
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
      numbers.push_back(std::stoi((*it)[1].str()));
    }
    return numbers;
  }
  static int Sum(const std::vector<int>& numbers) {
    int sum = 0;
    for (int n : numbers) {
      sum += n;
    }
    return sum;
  }
  int Saved(int type) {
    const nlohmann::json save =
        nlohmann::json::parse(FileKeyValueStore(dir.string()).GetString(kSaveKey));
    for (const auto& unit : save["<PlayerResources>k__BackingField"]) {
      if (unit["<GetResourceType>k__BackingField"] == type) {
        return unit["<ResourceCount>k__BackingField"];
      }
    }
    return -1;
  }
};

TEST_F(SellWoodRun, TheCoinsInTheSaveAreWhatTheRatesPredict) {
  ASSERT_NO_FATAL_FAILURE(StoreSave(
      testsupport::ReadBytes(fs::path(HEXHOLD_FIXTURE_DIR) / "scripts" / "market-open.json")));
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();

  EXPECT_NE(out.find("] Hex (2, 0) Wood factory opened\n"), std::string::npos) << out;
  const std::vector<int> taken = Numbers(out, R"(\] factory: (\d+) Wood to the hero)");
  ASSERT_GE(taken.size(), 3u) << out;
  // Doubling batches out of a warehouse the workman filled (25 at level 1).
  EXPECT_EQ(taken[0], 1);
  EXPECT_EQ(taken[1], 2);
  EXPECT_EQ(taken[2], 4);
  const int wood = Sum(taken);
  EXPECT_GE(wood, 25);

  const std::vector<int> sold = Numbers(out, R"(\] market: sold (\d+) Wood)");
  const std::vector<int> paid = Numbers(out, R"(\] market: sold \d+ Wood for (\d+) coins?)");
  EXPECT_EQ(Sum(sold), wood);
  // Wood is the day's resource (a new save holds no other material): 3 x cost 1 a unit.
  EXPECT_EQ(Sum(paid), 3 * wood);

  // 200 coins, 30 for the factory, the sales.
  EXPECT_EQ(Saved(1), 200 - 30 + 3 * wood);
  EXPECT_EQ(Saved(2), 0);
}

}  // namespace
