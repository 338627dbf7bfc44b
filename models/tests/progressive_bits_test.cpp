// The model against the plain recursion, bit for bit: the page shows signs and
// last digits that depend on the order of every sum, so a faster model must
// give exactly the same doubles, signs of zero included.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "progressive.hpp"
#include "progressive_reference.hpp"
#include "seeded.hpp"

namespace corvantis {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Everything the page shows for one state, asked for in the page's order.
struct Figures {
  std::vector<double> equity, antes;
  HeadsUpMatrix matrix;
  double losers = 0;
};

Figures fromModel(const SquidCounts& counts, const ProgressiveConfig& config) {
  ProgressivePlayers players = createProgressivePlayers(static_cast<int>(counts.size()));
  for (std::size_t i = 0; i < counts.size(); ++i) players[i].squidCount = counts[i];
  Figures f;
  for (const auto& row : computeProgressiveResults(players, config)) {
    f.equity.push_back(row.penaltyEquity);
    f.antes.push_back(row.averageAnte);
  }
  f.matrix = progressiveHeadsUpMatrix(counts, config);
  f.losers = expectedLosers(counts, config);
  return f;
}

Figures fromReference(const SquidCounts& counts, reference::ProgressiveRecursion& plain) {
  Figures f;
  f.equity = plain.equity(counts);
  f.antes = plain.averageAntes(counts);
  f.matrix = plain.headsUpMatrix(counts);
  f.losers = plain.expectedLosers(counts);
  return f;
}

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

void expectSameBits(const std::vector<double>& model, const std::vector<double>& plain,
                    const std::string& what) {
  ASSERT_EQ(model.size(), plain.size()) << what;
  for (std::size_t i = 0; i < model.size(); ++i)
    EXPECT_EQ(bits(model[i]), bits(plain[i]))
        << what << " of P" << i + 1 << ": " << model[i] << " against " << plain[i];
}

void expectSameFigures(const Figures& model, const Figures& plain, const std::string& what) {
  expectSameBits(model.equity, plain.equity, what + ", penalty equity");
  expectSameBits(model.antes, plain.antes, what + ", average ante");
  ASSERT_EQ(model.matrix.size(), plain.matrix.size()) << what;
  for (std::size_t r = 0; r < model.matrix.size(); ++r)
    expectSameBits(model.matrix[r], plain.matrix[r],
                   what + ", matrix row P" + std::to_string(r + 1));
  EXPECT_EQ(bits(model.losers), bits(plain.losers))
      << what << ", expected payers: " << model.losers << " against " << plain.losers;
}

std::string describe(const ProgressiveConfig& c, const SquidCounts& counts) {
  std::ostringstream s;
  s << c.numPlayers << " players, " << c.totalSquids << " squids, value " << c.squidValue
    << ", first hand " << c.firstHandSquids << ", cap " << c.maxSquidsPerPlayer
    << (c.penaltyFormat == PenaltyFormat::multiplier ? ", multipliers" : ", linear") << ", counts";
  for (int k : counts) s << ' ' << k;
  return s.str();
}

// A game as the page plays it: the memos emptied once for the configuration,
// then a walk of squids given and taken back with the memos kept, so later
// states are partly found in entries that earlier ones stored.
void playAndCompare(const ProgressiveConfig& config, SquidCounts counts, int steps, Seeded& draw) {
  clearProgressiveCaches();
  reference::ProgressiveRecursion plain(config);
  const int n = static_cast<int>(counts.size());
  for (int step = 0; step <= steps; ++step) {
    const std::string what = describe(config, counts);
    expectSameFigures(fromModel(counts, config), fromReference(counts, plain), what);
    if (testing::Test::HasFailure()) return;  // one state's report is enough
    // The same squids held by other seats: the state is found in its entry,
    // whose values were stored from the seats of its first visit.
    if (step == 0 || draw.below(4) == 0) {
      std::shuffle(counts.begin(), counts.end(), draw.engine());
      continue;
    }
    auto& k = counts[static_cast<std::size_t>(draw.below(n))];
    int assigned = 0;
    for (int c : counts) assigned += c;
    // As the tiles allow: a squid taken back from a holder, or given while some remain.
    if (k > 0 && (draw.below(3) == 0 || assigned >= config.totalSquids))
      --k;
    else if (assigned < config.totalSquids)
      ++k;
  }
}

ProgressiveConfig game(int n, int total, double value, int firstHand, double cap) {
  ProgressiveConfig config;
  config.numPlayers = n;
  config.totalSquids = total;
  config.squidValue = value;
  config.firstHandSquids = firstHand;
  config.maxSquidsPerPlayer = cap;
  return config;
}

TEST(ProgressiveBits, SeededGamesMatchThePlainRecursion) {
  Seeded draw(1213);
  // Values whose products and quotients round, a negative one, and 0 (whose
  // figures are zeros of either sign).
  const double values[] = {0.1, 0.3, 1, 2.7, 6, 1.0 / 3, -0.7, 0};
  const double multipliers[] = {1, 1.5, 2, 3, 0.1};
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 1 + draw.below(9);
    ProgressiveConfig config = game(n, 1 + draw.below(14), values[draw.below(8)], 1 + draw.below(3),
                                    draw.below(3) == 0 ? 1 + draw.below(5) : kInf);
    if (draw.below(2) == 1) {
      config.penaltyFormat = PenaltyFormat::multiplier;
      config.multipliers.resize(static_cast<std::size_t>(draw.below(6)));
      for (double& m : config.multipliers) m = multipliers[draw.below(5)];
    }
    // Sometimes a table filled part-way, some seats past the cap or more squids
    // out than exist, as the page can leave them after a configuration edit.
    SquidCounts counts(static_cast<std::size_t>(n), 0);
    if (draw.below(2) == 1)
      for (int s = draw.below(config.totalSquids + 2); s > 0; --s)
        ++counts[static_cast<std::size_t>(draw.below(n))];
    playAndCompare(config, counts, 12, draw);
    if (HasFailure()) return;
  }
}

TEST(ProgressiveBits, LargestTablesMatchThePlainRecursion) {
  Seeded draw(2026);
  ProgressiveConfig multiplier = game(10, 20, 0.3, 1, kInf);
  multiplier.penaltyFormat = PenaltyFormat::multiplier;
  multiplier.multipliers = {1, 1, 2, 2, 3, 3, 4};
  for (const ProgressiveConfig& config :
       {game(12, 25, 6, 1, kInf), game(12, 25, 0.1, 3, 20), game(10, 20, 2.7, 2, 4), multiplier}) {
    playAndCompare(config, SquidCounts(static_cast<std::size_t>(config.numPlayers), 0), 6, draw);
    if (HasFailure()) return;
  }
}

TEST(ProgressiveBits, ASquidValueChangeKeepsTheMemo) {
  // The page keeps the memo when only the squid value changes: the figures
  // must then be those of the same game played under the new value from the
  // start, to the last bit, and the value must not start a table of its own.
  // A state's first expansion gives its values as computed and later visits
  // the stored ones, so the game's states are asked twice under the new value.
  ProgressiveConfig multiplier = game(7, 9, 3, 1, kInf);
  multiplier.penaltyFormat = PenaltyFormat::multiplier;
  multiplier.multipliers = {1, 1, 2};
  const std::pair<ProgressiveConfig, double> changes[] = {{game(8, 10, 6, 1, kInf), 2.5},
                                                          {multiplier, 0.1},
                                                          {game(6, 9, 5, 2, 3), -0.7},
                                                          {multiplier, 0}};
  for (const auto& [config, value] : changes) {
    ProgressiveConfig changed = config;
    changed.squidValue = value;
    const auto n = static_cast<std::size_t>(config.numPlayers);
    std::vector<SquidCounts> states{SquidCounts(n, 0), SquidCounts(n, 0), SquidCounts(n, 0)};
    states[1][0] = 1;
    states[2][0] = states[2][2] = 1;
    const auto play = [&](const ProgressiveConfig& c) {
      std::vector<Figures> shown;
      for (const SquidCounts& counts : states) shown.push_back(fromModel(counts, c));
      return shown;
    };
    clearProgressiveCaches();
    play(config);
    const std::size_t states_before = progressiveCacheSizes().states;
    const std::vector<Figures> kept = play(changed);
    EXPECT_EQ(progressiveCacheSizes().states, states_before);
    clearProgressiveCaches();
    play(changed);
    const std::vector<Figures> fresh = play(changed);
    for (std::size_t s = 0; s < states.size(); ++s)
      expectSameFigures(kept[s], fresh[s],
                        "after the value changed to " + std::to_string(value) + ": " +
                            describe(changed, states[s]));
  }
}

}  // namespace
}  // namespace corvantis
