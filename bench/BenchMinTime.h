#pragma once

#include <cstdlib>

namespace benchsupport {

// The least time for a benchmark that asks for longer than the usual one (a figure that needs
// more samples to settle): `seconds`, or next to none when `scripts/bench --smoke` runs it
// (HEXHOLD_BENCH_SMOKE), which only shows that every benchmark still runs.
inline double MinTime(double seconds) {
  const char* smoke = std::getenv("HEXHOLD_BENCH_SMOKE");
  return smoke != nullptr && *smoke != '\0' ? 0.001 : seconds;
}

}  // namespace benchsupport
