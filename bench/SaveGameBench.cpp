// Writing and reading a save game of 100 tiles (the stored text is about 20 KB), against the
// same work done through a JSON document tree for comparison; and what an autosave costs the
// frame that makes it: the shipped island with every tile open, written to the store in a folder
// on this machine's disk, fsync included, once at once and once handed to the store's writer
// thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/platform/FileKeyValueStore.h"
#include "game/core/AssetErrors.h"
#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameContent.h"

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

// The shipped island's tiles, every one open.
Player OpenIslandPlayer() {
  Common::GameContent content;
  Common::AssetErrors errors;
  Player player{Player::QuietTag{}};
  if (!Common::GameContent::Load(Common::AssetLoader::DefaultFolder(), content, errors)) {
    return player;
  }
  for (const Environment::IslandTile& tile : content.island.tiles) {
    auto hex = tile.start.Clone();
    hex->SetHexState(Environment::HexState::Open);
    hex->SetHexLevel(3);
    player.AddHexInfo(hex);
  }
  player.SetSurvivalDays(23);
  return player;
}

// A folder beside the build, on the same disk as a player's data folder.
std::string DiskFolder() {
  std::string pattern = (std::filesystem::current_path() / "save-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void Autosave(benchmark::State& state, bool background) {
  Player player = OpenIslandPlayer();
  const std::string folder = DiskFolder();
  if (player.Hexs().empty() || folder.empty()) {
    state.SkipWithError("no island or no folder");
    return;
  }
  {
    FileKeyValueStore store(folder);
    int coins = 0;
    double longest = 0;
    for (auto _ : state) {
      const auto begin = std::chrono::steady_clock::now();
      player.PlayerResources()[0].SetResourceCount(++coins);  // every save a new text
      store.Set("_playerSave", Common::SaveGameWriter::Write(player));
      if (background) {
        store.SaveInBackground();
      } else {
        store.Save();
      }
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - begin;
      longest = std::max(longest, took.count());
    }
    state.counters["tiles"] = static_cast<double>(player.Hexs().size());
    state.counters["longest_ms"] = longest;  // the frame that matters
  }
  std::filesystem::remove_all(folder);
}

void AutosaveAtOnce(benchmark::State& state) {
  Autosave(state, false);
}

void AutosaveInBackground(benchmark::State& state) {
  Autosave(state, true);
}

}  // namespace

BENCHMARK(AutosaveAtOnce)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(AutosaveInBackground)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(WriteSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseSaveAsJsonTree)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
