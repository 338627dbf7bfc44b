// What the page pays for the progressive mode: the full recompute after a
// configuration change (memos emptied, then everything from an empty table),
// the recompute after one squid is added (memos kept), and after the squid value
// changes (memos kept: they hold figures in squid values).
#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

#include "progressive.hpp"

namespace corvantis {
namespace {

struct Size {
  std::string name;
  ProgressiveConfig config;
};

ProgressiveConfig game(int n, int total, double value, PenaltyFormat format,
                       double cap = std::numeric_limits<double>::infinity()) {
  ProgressiveConfig config;
  config.numPlayers = n;
  config.totalSquids = total;
  config.squidValue = value;
  config.penaltyFormat = format;
  config.multipliers = {1, 1, 2};
  config.maxSquidsPerPlayer = cap;
  return config;
}

std::vector<Size> sizes() {
  constexpr auto multiplier = PenaltyFormat::multiplier;
  constexpr auto linear = PenaltyFormat::linear;
  return {
      {"6+8 Low (3bb, 1,1,2)", game(6, 8, 3, multiplier)},
      {"6+8 High (6bb, 1,1,2)", game(6, 8, 6, multiplier)},
      {"7+9 Low (3bb, 1,1,2)", game(7, 9, 3, multiplier)},
      {"7+9 High (6bb, 1,1,2)", game(7, 9, 6, multiplier)},
      {"8+10 Low (3bb, 1,1,2)", game(8, 10, 3, multiplier)},
      {"8+10 High (6bb, 1,1,2)", game(8, 10, 6, multiplier)},
      {"6+9 Linear (5bb)", game(6, 9, 5, linear)},
      {"8+10 Linear (6bb)", game(8, 10, 6, linear)},
      {"10 players, 20 squids", game(10, 20, 6, linear)},
      {"10 players, 20 squids, cap 3", game(10, 20, 6, linear, 3)},
      {"12 players, 25 squids", game(12, 25, 6, linear)},
      // Beyond the fields' hinted maxima, for choosing where to hold typed values.
      {"15 players, 30 squids", game(15, 30, 6, linear)},
  };
}

// What the page computes for one state: the table rows, the matrix and the
// expected number of payers.
void recompute(const ProgressivePlayers& players, const ProgressiveConfig& config) {
  SquidCounts counts;
  for (const auto& p : players) counts.push_back(p.squidCount);
  benchmark::DoNotOptimize(computeProgressiveResults(players, config));
  benchmark::DoNotOptimize(progressiveHeadsUpMatrix(counts, config));
  benchmark::DoNotOptimize(expectedLosers(counts, config));
}

void reportMemo(benchmark::State& state) {
  state.counters["memoStates"] = static_cast<double>(progressiveCacheSizes().states);
}

void configurationChange(benchmark::State& state, const ProgressiveConfig& config) {
  const ProgressivePlayers players = createProgressivePlayers(config.numPlayers);
  for (auto _ : state) {
    clearProgressiveCaches();
    recompute(players, config);
  }
  reportMemo(state);
}

void squidAdded(benchmark::State& state, const ProgressiveConfig& config) {
  clearProgressiveCaches();
  ProgressivePlayers players = createProgressivePlayers(config.numPlayers);
  recompute(players, config);
  players[0].squidCount = 1;
  for (auto _ : state) recompute(players, config);
  reportMemo(state);
}

void squidValueChanged(benchmark::State& state, const ProgressiveConfig& config) {
  clearProgressiveCaches();
  const ProgressivePlayers players = createProgressivePlayers(config.numPlayers);
  recompute(players, config);
  ProgressiveConfig changed = config;
  bool other = false;
  for (auto _ : state) {
    other = !other;
    changed.squidValue = other ? config.squidValue + 0.5 : config.squidValue;
    recompute(players, changed);
  }
  reportMemo(state);
}

const bool registered = [] {
  for (const Size& size : sizes()) {
    benchmark::RegisterBenchmark(("configurationChange/" + size.name).c_str(), configurationChange,
                                 size.config)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("squidAdded/" + size.name).c_str(), squidAdded, size.config)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("squidValueChanged/" + size.name).c_str(), squidValueChanged,
                                 size.config)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace corvantis

BENCHMARK_MAIN();
