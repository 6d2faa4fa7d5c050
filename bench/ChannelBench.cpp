// Raising a channel against the plain baseline: a loop over std::vector<std::function<void(int)>>.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Channel.h"

namespace {

// Times one notification reaching 1, 8 or 64 listeners, through the channel and through a loop of
// std::function calls; both benchmarks add to the same listener type, so the difference lies in
// dispatch.
struct Listener {
  int sum = 0;
  void React(int value) { sum += value; }
};

void ChannelRaise(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  // Sized once and never grown: Subscribe gets pointers to the elements, which a reallocation
  // would leave dangling.
  std::vector<Listener> listeners(count);
  engine::Channel<int> channel;
  for (auto& l : listeners) {
    channel.Subscribe<&Listener::React>(&l);
  }
  for (auto _ : state) {
    channel.Raise(1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.data());
}

void FunctionVectorLoop(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  std::vector<Listener> listeners(count);
  std::vector<std::function<void(int)>> handlers;
  for (auto& l : listeners) {
    // The capture refers to the vector element, not to a loop copy, so it stays valid after this
    // loop.
    handlers.emplace_back([&l](int value) { l.React(value); });
  }
  for (auto _ : state) {
    for (auto& handler : handlers) {
      handler(1);
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.data());
}

}  // namespace

BENCHMARK(ChannelRaise)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(FunctionVectorLoop)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK_MAIN();
