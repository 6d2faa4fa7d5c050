// Writing and reading a save game of 100 tiles (the stored text is about 20 KB), against the
// same work done through a JSON document tree for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"

namespace {

using Common::Player;

Player HundredHexPlayer() {
  Player player{Player::QuietTag{}};
  for (int i = 0; i < 100; ++i) {
    auto hex = std::make_shared<Common::Hex>();
    hex->SetHexState(static_cast<Environment::HexState>(i % 4));
    hex->SetHexPosition({i % 10 - 5, i / 10 - 5});
    hex->SetHexType(static_cast<Environment::HexType>(i % 7));
    hex->SetHexLevel(i % 5);
    hex->SetZonePrice(i * 37);
    hex->SetZoneStockpile(i % 13);
    player.AddHexInfo(hex);
  }
  for (int type = 3; type <= 9; ++type) {
    player.PlayerResources().emplace_back(static_cast<Common::ResourceType>(type), type * 11);
  }
  for (int id = 0; id < 20; ++id) {
    player.CloseEvent(id * 3);
  }
  player.SetSurvivalDays(17);
  player.SetDateLastRateTry(Common::JsonDateTime(133485408000000000LL));
  return player;
}

void WriteSave(benchmark::State& state) {
  const Player player = HundredHexPlayer();
  for (auto _ : state) {
    std::string text = Common::SaveGameWriter::Write(player);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(Common::SaveGameWriter::Write(player).size()));
}

void ReadSave(benchmark::State& state) {
  const std::string text = Common::SaveGameWriter::Write(HundredHexPlayer());
  for (auto _ : state) {
    Player player{Player::QuietTag{}};
    const auto result = Common::SaveGameReader::Read(text, player);
    benchmark::DoNotOptimize(result.status);
    benchmark::DoNotOptimize(player.Hexs().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The same text parsed into a JSON document tree, for comparison.
void ParseSaveAsJsonTree(benchmark::State& state) {
  const std::string text = Common::SaveGameWriter::Write(HundredHexPlayer());
  for (auto _ : state) {
    nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text, nullptr, false);
    benchmark::DoNotOptimize(tree.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(WriteSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseSaveAsJsonTree)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
