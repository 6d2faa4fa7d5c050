// Reading the largest save texts the game accepts (just under its 16 MiB limit): two million
// past events, and three hundred thousand tiles that give only their position. Both are what a
// start or an import reads, so each must take well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"

namespace {

using Common::Player;
using Common::SaveGameReader;

std::string EventsText(int count) {
  std::string text = R"({"<SurvivalDays>k__BackingField":3,"<PastEvents>k__BackingField":[)";
  for (int id = 0; id < count; ++id) {
    text += std::to_string(id);
    text += ',';
  }
  text.back() = ']';
  return text + "}";
}

std::string TilesText(int count) {
  std::string text = R"({"<SurvivalDays>k__BackingField":3,"<Hexs>k__BackingField":[)";
  for (int i = 0; i < count; ++i) {
    text += R"({"<GetHexPosition>k__BackingField":{"x":)" + std::to_string(i % 1000) + R"(,"y":)" +
            std::to_string(i / 1000) + "}},";
  }
  text.back() = ']';
  return text + "}";
}

void Read(benchmark::State& state, const std::string& text) {
  if (text.size() > SaveGameReader::kMaxTextBytes) {
    state.SkipWithError("the text is over the limit");
    return;
  }
  for (auto _ : state) {
    Player player{Player::QuietTag{}};
    const SaveGameReader::Result result = SaveGameReader::Read(text, player);
    benchmark::DoNotOptimize(result.status);
    benchmark::DoNotOptimize(player.Hexs().data());
  }
  state.counters["MiB"] = static_cast<double>(text.size()) / (1 << 20);
}

void ReadPastEvents(benchmark::State& state) {
  Read(state, EventsText(static_cast<int>(state.range(0))));
}

void ReadPositionTiles(benchmark::State& state) {
  Read(state, TilesText(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(ReadPastEvents)->Arg(2'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadPositionTiles)->Arg(300'000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
