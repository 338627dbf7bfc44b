#include "progressive.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "seeded.hpp"

namespace corvantis {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const std::vector<double> kOneOneTwo = {1, 1, 2};

ProgressiveConfig linear(int n, int total, double value) {
  ProgressiveConfig config;
  config.numPlayers = n;
  config.totalSquids = total;
  config.squidValue = value;
  return config;
}

ProgressiveConfig withMultipliers(ProgressiveConfig config, std::vector<double> multipliers) {
  config.penaltyFormat = PenaltyFormat::multiplier;
  config.multipliers = std::move(multipliers);
  return config;
}

ProgressiveConfig withRules(ProgressiveConfig config, int firstHand, double cap) {
  config.firstHandSquids = firstHand;
  config.maxSquidsPerPlayer = cap;
  return config;
}

ProgressivePlayers playersWith(const SquidCounts& counts) {
  ProgressivePlayers players = createProgressivePlayers(static_cast<int>(counts.size()));
  for (std::size_t i = 0; i < counts.size(); ++i) players[i].squidCount = counts[i];
  return players;
}

// Off-diagonal entries all x, as on a table where every seat is alike.
HeadsUpMatrix uniform(std::size_t n, double x) {
  HeadsUpMatrix m(n, std::vector<double>(n, x));
  for (std::size_t i = 0; i < n; ++i) m[i][i] = 0;
  return m;
}

struct Case {
  std::string name;
  ProgressiveConfig config;
  SquidCounts counts;
  std::vector<double> equity;
  std::vector<double> antes;
  HeadsUpMatrix matrix;  // empty: not checked
  double losers;
  double tolerance = 1e-12;  // figures known only to a few decimals get more
};

const ProgressiveConfig kThree = linear(3, 3, 1);
const ProgressiveConfig kStart = linear(8, 10, 6);

const std::vector<Case> kCases = {
    {"threeEmpty",
     kThree,
     {0, 0, 0},
     {0, 0, 0},
     {8. / 3, 8. / 3, 8. / 3},
     uniform(3, 8. / 3),
     8. / 9},
    {"threeOneOut",
     kThree,
     {1, 0, 0},
     {16. / 9, -8. / 9, -8. / 9},
     {7. / 3, 17. / 6, 17. / 6},
     {{0, 7. / 3, 7. / 3}, {8. / 3, 0, 3}, {8. / 3, 3, 0}},
     8. / 9},
    {"threeTwoOnOne",
     kThree,
     {2, 0, 0},
     {10. / 3, -5. / 3, -5. / 3},
     {4, 4, 4},
     uniform(3, 4),
     4. / 3},
    {"threeTwoApart",
     kThree,
     {1, 1, 0},
     {1, 1, -2},
     {1.5, 1.5, 3},
     {{0, 1, 2}, {1, 0, 2}, {3, 3, 0}},
     2. / 3},
    {"allOut", linear(4, 3, 1), {2, 1, 0, 0}, {4, 2, -3, -3}, {0, 0, 0, 0}, uniform(4, 0), 2},
    {"multiplierTwoOut",
     withMultipliers(linear(4, 4, 1), kOneOneTwo),
     {2, 0, 0, 0},
     {7.5, -2.5, -2.5, -2.5},
     {10, 6, 6, 6},
     {{0, 10, 10, 10}, {7, 0, 5.5, 5.5}, {7, 5.5, 0, 5.5}, {7, 5.5, 5.5, 0}},
     27. / 16},
    {"multiplierEmpty",
     withMultipliers(linear(4, 4, 1), kOneOneTwo),
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {4.75, 4.75, 4.75, 4.75},
     uniform(4, 4.75),
     81. / 64},
    // P1 is at the cap of 2: the last squid goes to P2 or P3, and P1's own win
    // changes nothing.
    {"cap",
     withRules(linear(3, 4, 1), 1, 2),
     {2, 1, 0},
     {1, 1, -2},
     {0, 2, 4},
     {{0, -1, 1}, {1, 0, 2}, {2, 4, 0}},
     0.5},
    {"firstHandTwo",
     withRules(kThree, 2, kInf),
     {0, 0, 0},
     {0, 0, 0},
     {5, 5, 5},
     uniform(3, 5),
     4. / 3},
    {"firstHandAboveCap",
     withRules(linear(3, 5, 1), 3, 2),
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     uniform(3, 0),
     3},
    {"totalBelowOut", linear(3, 3, 1), {3, 2, 0}, {3, 2, -5}, {0, 0, 0}, uniform(3, 0), 1},
    {"totalBelowOutMultiplier",
     withMultipliers(linear(3, 3, 1), kOneOneTwo),
     {3, 2, 0},
     {6, 2, -8},
     {0, 0, 0},
     uniform(3, 0),
     1},
    {"onePlayer", linear(1, 4, 6), {0}, {0}, {0}, {{0}}, 0},
    {"seatsExchanged",
     kThree,
     {0, 1, 0},
     {-8. / 9, 16. / 9, -8. / 9},
     {17. / 6, 7. / 3, 17. / 6},
     {{0, 8. / 3, 3}, {7. / 3, 0, 7. / 3}, {3, 8. / 3, 0}},
     8. / 9},
    {"start", kStart, SquidCounts(8, 0), std::vector<double>(8, 0),
     std::vector<double>(8, 32.98646), uniform(8, 32.98646), 8 * std::pow(7. / 8, 10), 5e-6},
    {"startP1Wins",
     kStart,
     {1, 0, 0, 0, 0, 0, 0, 0},
     {28.8631, -4.1233, -4.1233, -4.1233, -4.1233, -4.1233, -4.1233, -4.1233},
     {18.8494, 35.0060, 35.0060, 35.0060, 35.0060, 35.0060, 35.0060, 35.0060},
     {},
     8 * std::pow(7. / 8, 10),
     5e-5},
    {"startAllOut",
     kStart,
     {4, 3, 2, 1, 0, 0, 0, 0},
     {96, 72, 48, 24, -60, -60, -60, -60},
     std::vector<double>(8, 0),
     uniform(8, 0),
     4},
    // The total lowered below the squids out: the game counts as ended as it stands.
    {"startTotalLowered",
     linear(8, 8, 6),
     {4, 3, 2, 1, 0, 0, 0, 0},
     {96, 72, 48, 24, -60, -60, -60, -60},
     std::vector<double>(8, 0),
     uniform(8, 0),
     4},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                double tolerance, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " of P" << i + 1;
}

class ProgressiveCase : public testing::TestWithParam<Case> {};

TEST_P(ProgressiveCase, MatchesWorkedFigures) {
  const Case& c = GetParam();
  clearProgressiveCaches();
  const ProgressivePlayers players = playersWith(c.counts);
  const auto results = computeProgressiveResults(players, c.config);
  const auto matrix = progressiveHeadsUpMatrix(c.counts, c.config);

  ASSERT_EQ(results.size(), players.size());
  std::vector<double> equity, antes;
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].id, players[i].id);
    EXPECT_EQ(results[i].name, players[i].name);
    EXPECT_EQ(results[i].squidCount, c.counts[i]);
    equity.push_back(results[i].penaltyEquity);
    antes.push_back(results[i].averageAnte);
  }
  expectNear(equity, c.equity, c.tolerance, "penalty equity");
  expectNear(antes, c.antes, c.tolerance, "average ante");
  if (!c.matrix.empty()) {
    ASSERT_EQ(matrix.size(), c.matrix.size());
    for (std::size_t r = 0; r < matrix.size(); ++r)
      expectNear(matrix[r], c.matrix[r], c.tolerance, "matrix row P" + std::to_string(r + 1));
  }
  EXPECT_NEAR(expectedLosers(c.counts, c.config), c.losers, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, ProgressiveCase, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Every preset from a fresh table: each player's average ante to 4 decimals,
// the expected payers to 3, and the pool figure.
struct Preset {
  std::string name;
  ProgressiveConfig config;
  double ante, losers, pool;
};

ProgressiveConfig preset(int n, int total, double value, bool multiplier) {
  ProgressiveConfig config = linear(n, total, value);
  config.multipliers = kOneOneTwo;
  if (multiplier) config.penaltyFormat = PenaltyFormat::multiplier;
  return config;
}

void PrintTo(const Preset& p, std::ostream* os) { *os << p.name; }

class ProgressivePreset : public testing::TestWithParam<Preset> {};

TEST_P(ProgressivePreset, FreshTableFigures) {
  const Preset& p = GetParam();
  clearProgressiveCaches();
  const auto players = createProgressivePlayers(p.config.numPlayers);
  for (const auto& row : computeProgressiveResults(players, p.config)) {
    EXPECT_NEAR(row.averageAnte, p.ante, 5e-5) << row.name;
    EXPECT_NEAR(row.penaltyEquity, 0, 1e-12) << row.name;
  }
  EXPECT_NEAR(expectedLosers(SquidCounts(players.size(), 0), p.config), p.losers, 5e-4);
  EXPECT_EQ(maxPenaltyPool(p.config), p.pool);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, ProgressivePreset,
    testing::Values(Preset{"low68", preset(6, 8, 3, true), 19.3719, 1.395, 48},
                    Preset{"high68", preset(6, 8, 6, true), 38.7438, 1.395, 96},
                    Preset{"low79", preset(7, 9, 3, true), 22.5765, 1.748, 54},
                    Preset{"high79", preset(7, 9, 6, true), 45.1531, 1.748, 108},
                    Preset{"low810", preset(8, 10, 3, true), 25.7783, 2.105, 60},
                    Preset{"high810", preset(8, 10, 6, true), 51.5567, 2.105, 120},
                    Preset{"linear69", preset(6, 9, 5, false), 18.1403, 1.163, 45},
                    Preset{"linear810", preset(8, 10, 6, false), 32.9865, 2.105, 60}),
    [](const auto& info) { return info.param.name; });

TEST(Progressive, PenaltyRules) {
  EXPECT_EQ(multiplierFor(1, {}), 1);
  EXPECT_EQ(multiplierFor(9, {}), 1);
  EXPECT_EQ(multiplierFor(2, kOneOneTwo), 1);
  EXPECT_EQ(multiplierFor(3, kOneOneTwo), 2);
  EXPECT_EQ(multiplierFor(7, kOneOneTwo), 2);

  // The multiplier applies to the whole holding: 3 x 2 x 3, not (1 + 1 + 2) x 3.
  const auto tripled = withMultipliers(linear(4, 8, 3), kOneOneTwo);
  EXPECT_EQ(squidPenalty(3, tripled), 18);
  EXPECT_EQ(squidPenalty(0, tripled), 0);
  EXPECT_EQ(squidPenalty(3, linear(4, 8, 3)), 9);
  // An empty list in the multiplier format is the linear format.
  EXPECT_EQ(squidPenalty(5, withMultipliers(linear(4, 8, 3), {})), 15);

  // The tenth position takes the last multiplier: 10 x 4 x 6.
  EXPECT_EQ(maxPenaltyPool(withMultipliers(kStart, {1, 1, 2, 2, 3, 3, 4})), 240);
  EXPECT_EQ(maxPenaltyPool(kStart), 60);
  EXPECT_EQ(maxPenaltyPool(withMultipliers(linear(4, 4, 1), kOneOneTwo)), 8);
  EXPECT_EQ(maxPenaltyPool(linear(4, 5, 0.5)), 2.5);  // exact, so it displays as 3
}

TEST(Progressive, AwardOfTheNextPot) {
  struct Row {
    SquidCounts counts;
    int total, firstHand, award;
  } rows[] = {
      {{0, 0, 0}, 3, 1, 1}, {{0, 0, 0}, 3, 2, 2}, {{0, 0, 0}, 2, 3, 2}, {{1, 0, 0}, 3, 3, 1},
      {{2, 1, 0}, 3, 1, 0}, {{3, 2, 0}, 3, 1, 0}, {{0, 0, 0}, 3, 0, 0},  // an award of nothing ends
                                                                         // the game instead of
                                                                         // repeating it
  };
  for (const auto& row : rows) {
    const auto config = withRules(linear(3, row.total, 1), row.firstHand, kInf);
    EXPECT_EQ(squidsNextHand(row.counts, config), row.award)
        << "total " << row.total << ", first hand " << row.firstHand;
  }
  EXPECT_EQ(progressiveEquity({0, 0, 0}, withRules(kThree, 0, kInf)), std::vector<double>(3, 0));
}

TEST(Progressive, EndedGameSettlesAsItStands) {
  const auto config = withMultipliers(linear(3, 3, 1), kOneOneTwo);
  EXPECT_EQ(finalSettlement({3, 2, 0}, config), (std::vector<double>{6, 2, -8}));
  // Nobody holds a squid: nobody pays, and the payers' entries are negative zeros.
  for (double x : finalSettlement({0, 0, 0}, config)) {
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(std::signbit(x));
  }
  // With one seat nobody is left to pay.
  EXPECT_EQ(finalSettlement({4}, config), std::vector<double>{0});
}

TEST(Progressive, FreshThreeSquidGameLeavesTheRoundingBelowZero) {
  // Zero in exact arithmetic; the order of the sums decides the last bits, and
  // the page shows this value as a red -0.0000.
  clearProgressiveCaches();
  for (const auto& row : computeProgressiveResults(createProgressivePlayers(3), kThree))
    EXPECT_EQ(row.penaltyEquity, -1.1102230246251565e-16) << row.name;
}

TEST(Progressive, EndedGameHasNoAnteWhateverTheSquidValue) {
  // Averaging copies of one equity over the other seats must not leave a
  // rounding step behind: the page would show it as -0.0000.
  for (double value : {0.1, 0.3, 0.7, 1.1})
    for (int n = 3; n <= 10; ++n) {
      SquidCounts counts(static_cast<std::size_t>(n), 0);
      counts[0] = 2;
      counts[1] = 1;
      const auto config = linear(n, 2, value);
      for (double ante : progressiveAverageAntes(counts, config))
        EXPECT_EQ(ante, 0) << "value " << value << ", " << n << " players";
      for (const auto& row : progressiveHeadsUpMatrix(counts, config))
        for (double x : row) EXPECT_EQ(x, 0);
    }
}

TEST(Progressive, FirstHandAboveCapEndsWithNobodyPaid) {
  clearProgressiveCaches();
  const auto config = withRules(linear(3, 5, 1), 3, 2);
  for (double x : progressiveEquity({0, 0, 0}, config)) {
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(std::signbit(x));  // shown as +0.0000 without colour
  }
  EXPECT_EQ(progressiveCacheSizes().states, 0u);  // ended states are not stored
}

TEST(Progressive, MemoSizes) {
  clearProgressiveCaches();
  const auto recompute = [](const ProgressiveConfig& config) {
    clearProgressiveCaches();
    const auto players = createProgressivePlayers(config.numPlayers);
    const SquidCounts counts(players.size(), 0);
    computeProgressiveResults(players, config);
    progressiveHeadsUpMatrix(counts, config);
    expectedLosers(counts, config);
    return progressiveCacheSizes();
  };
  // One entry per multiset of counts that still has squids to hand out.
  const auto start = recompute(kStart);
  EXPECT_EQ(start.states, 96u);
  EXPECT_EQ(recompute(linear(10, 20, 6)).states, 1900u);

  clearProgressiveCaches();
  EXPECT_EQ(progressiveCacheSizes().states, 0u);
}

TEST(Progressive, ExchangedSeatsShareOneEntry) {
  clearProgressiveCaches();
  const auto first = progressiveEquity({1, 0, 0}, kThree);
  const auto size = progressiveCacheSizes().states;
  const auto second = progressiveEquity({0, 1, 0}, kThree);
  EXPECT_EQ(progressiveCacheSizes().states, size);
  // The entry holds one value per count, that of the lowest seat holding it.
  EXPECT_EQ(second, (std::vector<double>{first[1], first[0], first[1]}));
}

TEST(Progressive, MemoKeepsConfigurationsApart) {
  // Without clearing, a changed value, total or cap must not find the old entries.
  clearProgressiveCaches();
  const auto once = progressiveEquity({1, 0, 0}, kThree);
  const auto twice = progressiveEquity({1, 0, 0}, linear(3, 3, 2));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(twice[i], 2 * once[i], 1e-12);
  EXPECT_NEAR(progressiveEquity({2, 1, 0}, linear(3, 4, 1))[0], 5. / 3, 1e-12);
  EXPECT_NEAR(progressiveEquity({2, 1, 0}, withRules(linear(3, 4, 1), 1, 2))[0], 1, 1e-12);
  EXPECT_NEAR(expectedLosers({2, 1, 0}, linear(3, 4, 1)), 2. / 3, 1e-12);
  EXPECT_NEAR(expectedLosers({2, 1, 0}, withRules(linear(3, 4, 1), 1, 2)), 0.5, 1e-12);
}

TEST(Progressive, ExpectedPayersWhenEveryPotIsOpenToAll) {
  // Each player independently wins none of the T pots: n ((n - 1) / n)^T.
  clearProgressiveCaches();
  for (int n = 2; n <= 9; ++n)
    for (int total = 1; total <= 12; ++total)
      EXPECT_NEAR(expectedLosers(SquidCounts(static_cast<std::size_t>(n), 0), linear(n, total, 1)),
                  n * std::pow((n - 1.0) / n, total), 1e-12)
          << n << " players, " << total << " squids";
}

// Everything the page shows for one state.
struct Shown {
  std::vector<ProgressiveResult> results;
  HeadsUpMatrix matrix;
  double losers;
};

Shown show(const SquidCounts& counts, const ProgressiveConfig& config) {
  return {computeProgressiveResults(playersWith(counts), config),
          progressiveHeadsUpMatrix(counts, config), expectedLosers(counts, config)};
}

// Equal up to rounding in the last bits: the memo's history decides the order
// of some sums.
bool close(double a, double b) { return std::abs(a - b) <= 1e-11 * std::max(1.0, std::abs(a)); }

void expectSameFigures(const Shown& a, const Shown& b, const std::string& what) {
  for (std::size_t i = 0; i < a.results.size(); ++i) {
    EXPECT_PRED2(close, a.results[i].penaltyEquity, b.results[i].penaltyEquity) << what;
    EXPECT_PRED2(close, a.results[i].averageAnte, b.results[i].averageAnte) << what;
    for (std::size_t j = 0; j < a.results.size(); ++j)
      EXPECT_PRED2(close, a.matrix[i][j], b.matrix[i][j]) << what;
  }
  EXPECT_PRED2(close, a.losers, b.losers) << what;
}

TEST(Progressive, InvariantsOverRandomStates) {
  Seeded draw(20261216);
  const double values[] = {0.1, 0.5, 1, 3, 6, 2.7};
  const double multipliers[] = {1, 1.5, 2, 3};
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 1 + draw.below(7);
    ProgressiveConfig config =
        withRules(linear(n, 1 + draw.below(9), values[draw.below(6)]), 1 + draw.below(3),
                  draw.below(3) == 0 ? 1 + draw.below(4) : kInf);
    if (draw.below(2) == 1) {
      std::vector<double> list(static_cast<std::size_t>(draw.below(5)));
      for (double& m : list) m = multipliers[draw.below(4)];
      config = withMultipliers(config, list);
    }
    // Up to one squid more than exist, to any seat, caps ignored: the
    // out-of-course states the page can produce are included.
    SquidCounts counts(static_cast<std::size_t>(n), 0);
    for (int s = draw.below(config.totalSquids + 2); s > 0; --s)
      ++counts[static_cast<std::size_t>(draw.below(n))];
    const std::string what = "trial " + std::to_string(trial);

    // Fill the memo from another state first, so this one is partly looked up.
    clearProgressiveCaches();
    show(SquidCounts(counts.size(), 0), config);
    const Shown warm = show(counts, config);
    clearProgressiveCaches();
    const Shown cold = show(counts, config);
    expectSameFigures(warm, cold, what + ": memo history");

    double sum = 0, scale = 1;
    for (const auto& row : cold.results) {
      sum += row.penaltyEquity;
      scale += std::abs(row.penaltyEquity);
    }
    EXPECT_NEAR(sum, 0, 1e-12 * scale) << what << ": the side game only moves money";

    for (std::size_t i = 0; i < counts.size(); ++i)
      for (std::size_t k = i + 1; k < counts.size(); ++k) {
        if (counts[i] != counts[k]) continue;
        EXPECT_PRED2(close, cold.results[i].penaltyEquity, cold.results[k].penaltyEquity) << what;
        EXPECT_PRED2(close, cold.results[i].averageAnte, cold.results[k].averageAnte) << what;
        EXPECT_PRED2(close, cold.matrix[i][k], cold.matrix[k][i]) << what;
      }

    // Only the state with no squid out depends on the first-hand squids.
    if (std::accumulate(counts.begin(), counts.end(), 0) > 0) {
      clearProgressiveCaches();
      const auto other =
          withRules(config, config.firstHandSquids % 3 + 1, config.maxSquidsPerPlayer);
      expectSameFigures(show(counts, other), cold, what + ": first-hand squids");
    }

    // With no cap every other seat can win the next pot, so a seat's average
    // ante is the mean of its heads-up row.
    if (n > 1 && config.maxSquidsPerPlayer == kInf) {
      for (std::size_t r = 0; r < counts.size(); ++r) {
        const double rowSum = std::accumulate(cold.matrix[r].begin(), cold.matrix[r].end(), 0.0);
        EXPECT_NEAR(cold.results[r].averageAnte, rowSum / (n - 1),
                    1e-11 * std::max(1.0, std::abs(rowSum)))
            << what;
      }
    }
  }
}

}  // namespace
}  // namespace corvantis
