#include "bounty.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "seeded.hpp"

namespace corvantis {
namespace {

const BountyPayouts kTenTwenty = {{3, 10}, {4, 20}};
const BountyPayouts kTenOnly = {{3, 10}};
const BountyPayouts kOneAt4 = {{4, 1}};
const StreakWinProbs kP2At20 = {{2, 0.2}};

BountyConfig configOf(int n, BountyPayouts payouts, std::optional<StreakWinProbs> probs = {}) {
  return {n, std::move(payouts), std::move(probs)};
}

// n fresh players; when streak is above 0, the player at `holder` is on it.
BountyPlayers withHolder(int n, int holder, int streak) {
  BountyPlayers players = createBountyPlayers(n);
  if (streak > 0) players[static_cast<std::size_t>(holder)].consecutiveWins = streak;
  return players;
}

// Every non-holder sees the same figures, so one value per kind of seat
// describes the table. The holder's matrix row equals the holder's ante.
struct Case {
  std::string name;
  int n;
  BountyPayouts payouts;
  std::optional<StreakWinProbs> probs;
  int streak;  // of P3 (P2 with two players), 0 for nobody on the button
  double holderAnte, holderEquity;
  double otherAnte, otherEquity;
  double vsHolder, vsOther;  // a non-holder's matrix entries
};

// clang-format off
const std::vector<Case> kCases = {
    //name                n  payouts     probs    streak   holderAnte    holderEquity    otherAnte     otherEquity      vsHolder      vsOther
    // The holder's fields are unused while nobody holds the button.
    {"nine",               9, kTenTwenty, {},      0,                0,              0,  880. / 729,              0,            0,  880. / 729},
    {"nineStreak1",        9, kTenTwenty, {},      1,        880. / 81,   7040. / 6561,   110. / 81,   -880. / 6561,  1760. / 729,  880. / 729},
    {"nineStreak2",        9, kTenTwenty, {},      2,         880. / 9,  70400. / 6561,   220. / 81,  -8800. / 6561,  9680. / 729,  880. / 729},
    {"nineStreak3",        9, kTenTwenty, {},      3,              160, 115760. / 6561, 1195. / 324, -14470. / 6561, 15350. / 729,  880. / 729},
    {"nineStreak4",        9, kTenTwenty, {},      4,                0,   -880. / 6561,  385. / 324,    110. / 6561,   770. / 729,  880. / 729},
    {"eight",              8, kTenTwenty, {},      0,                0,              0,  175. / 128,              0,            0,  175. / 128},
    {"six",                6, kTenTwenty, {},      0,                0,              0,    50. / 27,              0,            0,    50. / 27},
    {"sixStreak4",         6, kTenTwenty, {},      4,                0,      -25. / 81,     16. / 9,        5. / 81,     40. / 27,    50. / 27},
    {"nineTenOnly",        9, kTenOnly,   {},      0,                0,              0,    80. / 81,              0,            0,    80. / 81},
    {"nineTenOnlyStreak2", 9, kTenOnly,   {},      2,               80,    6400. / 729,     20. / 9,    -800. / 729,    880. / 81,    80. / 81},
    // A streak left at 4 after the 4-in-a-row bounty was dropped: on the cap.
    {"nineTenOnlyStreak4", 9, kTenOnly,   {},      4,                0,     -80. / 729,    35. / 36,      10. / 729,     70. / 81,    80. / 81},
    {"noPayouts",          9, {},         {},      0,                0,              0,           0,              0,            0,           0},
    {"noPayoutsStreak2",   9, {},         {},      2,                0,              0,           0,              0,            0,           0},
    // A stored probability counts even while nobody holds the button.
    {"customP2",           9, kTenTwenty, kP2At20, 0,                0,              0,   176. / 81,              0,            0,   176. / 81},
    {"customP2Streak2",    9, kTenTwenty, kP2At20, 2,         880. / 9,   14080. / 729, 3520. / 729,   -1760. / 729,   1144. / 81,   176. / 81},
    {"two",                2, kTenTwenty, {},      0,                0,              0,           5,              0,            0,           5},
    {"twoStreak1",         2, kTenTwenty, {},      1,               10,            2.5,          10,           -2.5,           10,           0},
    {"twoStreak2",         2, kTenTwenty, {},      2,               20,            7.5,          20,           -7.5,           20,           0},
    {"twoStreak3",         2, kTenTwenty, {},      3,               20,            7.5,          20,           -7.5,           20,           0},
    {"twoStreak4",         2, kTenTwenty, {},      4,                0,           -2.5,           0,            2.5,            0,           0},
    {"twoOneOnStreak4",    2, kOneAt4,    {},      0,                0,              0,       0.125,              0,            0,       0.125},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BountyCase : public testing::TestWithParam<Case> {};

TEST_P(BountyCase, MatchesWorkedFigures) {
  const Case& c = GetParam();
  const int holder = std::min(2, c.n - 1);
  const BountyPlayers players = withHolder(c.n, holder, c.streak);
  const BountyConfig config = configOf(c.n, c.payouts, c.probs);
  const auto results = computeBountyResults(players, config);
  const auto antes = bountyEffectiveAntes(players, config);
  const auto matrix = bountyHeadsUpMatrix(players, config);
  constexpr double eps = 1e-12;

  ASSERT_EQ(results.size(), players.size());
  ASSERT_EQ(matrix.size(), players.size());
  for (std::size_t r = 0; r < players.size(); ++r) {
    SCOPED_TRACE("row P" + std::to_string(r + 1));
    const bool holds = players[r].consecutiveWins > 0;
    EXPECT_EQ(results[r].id, static_cast<int>(r));
    EXPECT_EQ(results[r].name, players[r].name);
    EXPECT_EQ(results[r].consecutiveWins, players[r].consecutiveWins);
    EXPECT_NEAR(results[r].averageAnte, holds ? c.holderAnte : c.otherAnte, eps);
    EXPECT_EQ(results[r].averageAnte, antes[r]);
    EXPECT_NEAR(results[r].penaltyEquity, holds ? c.holderEquity : c.otherEquity, eps);
    ASSERT_EQ(matrix[r].size(), players.size());
    for (std::size_t col = 0; col < players.size(); ++col) {
      const double expected = r == col                           ? 0.0
                              : holds                            ? antes[r]
                              : players[col].consecutiveWins > 0 ? c.vsHolder
                                                                 : c.vsOther;
      EXPECT_NEAR(matrix[r][col], expected, eps) << "column P" << col + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, BountyCase, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

struct ValuesCase {
  std::string name;
  BountyConfig config;
  std::vector<double> V;  // V[0] is never used and stays 0
};

TEST(Bounty, StreakValues) {
  const std::vector<ValuesCase> cases = {
      {"nine",
       configOf(9, kTenTwenty),
       {0, 7040. / 6561, 70400. / 6561, 115760. / 6561, -880. / 6561, -880. / 6561}},
      {"nineTenOnly", configOf(9, kTenOnly), {0, 640. / 729, 6400. / 729, -80. / 729, -80. / 729}},
      {"customP2",
       configOf(9, kTenTwenty, StreakWinProbs{{2, 0.2}}),
       {0, 1408. / 729, 14080. / 729, 12784. / 729, -176. / 729, -176. / 729}},
      {"two", configOf(2, kTenTwenty), {0, 2.5, 7.5, 7.5, -2.5, -2.5}},
      // L falls back to 3 when nothing is listed.
      {"noPayouts", configOf(9, {}), {0, 0, 0, 0, 0}},
      // Unordered payouts: L is the largest streak, not the last one listed.
      {"unordered",
       configOf(9, {{4, 20}, {3, 10}}),
       {0, 7040. / 6561, 70400. / 6561, 115760. / 6561, -880. / 6561, -880. / 6561}},
      // A first win never collects; a bounty on streak 1 only sets L.
      {"onlyStreak1", configOf(9, {{1, 50}}), {0, 0, 0}},
      {"streak1Ignored",
       configOf(9, {{1, 50}, {3, 10}}),
       {0, 640. / 729, 6400. / 729, -80. / 729, -80. / 729}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto V = streakValues(c.config);
    ASSERT_EQ(V.size(), c.V.size());
    for (std::size_t k = 0; k < V.size(); ++k) EXPECT_NEAR(V[k], c.V[k], 1e-12) << "V[" << k << "]";
  }
}

TEST(Bounty, HolderOnTheLongestStreakKeepsTheRoundingResidue) {
  // Zero in exact arithmetic; the page shows the sign of what is left, so the
  // order of the steps is part of the result.
  struct Residue {
    int n;
    double ante;
  };
  for (const Residue& c : {Residue{6, -0x1p-54}, Residue{9, 0.0}, Residue{10, 0x1p-55}}) {
    SCOPED_TRACE(c.n);
    const auto players = withHolder(c.n, 0, 4);
    const auto config = configOf(c.n, kTenTwenty);
    const double ante = computeBountyResults(players, config)[0].averageAnte;
    EXPECT_EQ(ante, c.ante);
    EXPECT_EQ(std::signbit(ante), std::signbit(c.ante));
    const auto matrix = bountyHeadsUpMatrix(players, config);
    for (std::size_t col = 1; col < players.size(); ++col) EXPECT_EQ(matrix[0][col], c.ante);
  }
}

TEST(Bounty, NoPayoutsGiveNegativeZerosThatCompareAsZero) {
  const auto results = computeBountyResults(withHolder(9, 2, 2), configOf(9, {}));
  for (const auto& row : results) {
    EXPECT_EQ(row.penaltyEquity, 0.0);
    if (row.consecutiveWins == 0) {
      EXPECT_TRUE(std::signbit(row.penaltyEquity)) << row.name;
    }
  }
  // While nobody holds the button the equities are plain zeros.
  for (const auto& row : computeBountyResults(withHolder(9, 0, 0), configOf(9, kTenTwenty)))
    EXPECT_FALSE(std::signbit(row.penaltyEquity)) << row.name;
}

TEST(Bounty, ExactHalfStaysExactForDisplayRounding) {
  // Shown as +0.13 only if the double is exactly 0.125.
  for (double ante : bountyEffectiveAntes(withHolder(2, 0, 0), configOf(2, {{4, 1}})))
    EXPECT_EQ(ante, 0.125);
}

TEST(Bounty, PayoutAndProbabilityLookups) {
  const BountyPayouts payouts = {{4, 20}, {3, 10}, {4, 99}};
  EXPECT_EQ(bountyPayoutFor(4, payouts), 20);  // the first entry for a streak wins
  EXPECT_EQ(bountyPayoutFor(3, payouts), 10);
  EXPECT_EQ(bountyPayoutFor(2, payouts), 0);
  EXPECT_EQ(bountyPayoutFor(3, {}), 0);

  EXPECT_EQ(longestPayoutStreak(payouts), 4);
  EXPECT_EQ(longestPayoutStreak(kTenOnly), 3);
  EXPECT_EQ(longestPayoutStreak({{5, 1}, {2, 1}}), 5);
  EXPECT_EQ(longestPayoutStreak({}), 3);

  const auto plain = configOf(8, kTenTwenty);
  EXPECT_EQ(streakWinProbability(2, plain), 0.125);
  const auto custom = configOf(8, kTenTwenty, StreakWinProbs{{1, 0.125}, {2, 0.3}});
  EXPECT_EQ(streakWinProbability(1, custom), 0.125);
  EXPECT_EQ(streakWinProbability(2, custom), 0.3);
  EXPECT_EQ(streakWinProbability(3, custom), 0.125);
  EXPECT_EQ(streakWinProbability(2, configOf(8, kTenTwenty, StreakWinProbs{})), 0.125);
}

TEST(Bounty, CreatesNamedPlayersOffTheButton) {
  const auto players = createBountyPlayers(10);
  ASSERT_EQ(players.size(), 10u);
  EXPECT_EQ(players[0].name, "P1");
  EXPECT_EQ(players[9].name, "P10");
  EXPECT_EQ(players[9].id, 9);
  for (const auto& p : players) EXPECT_EQ(p.consecutiveWins, 0);
  EXPECT_TRUE(createBountyPlayers(0).empty());
}

// b[k], found by walking the run forward rather than by the model's backward
// recursion: the bounty still to be collected from a streak of k, weighted by
// the chance of getting that far.
double bountyStillToCollect(int k, const BountyConfig& config) {
  const int L = longestPayoutStreak(config.payouts);
  const double others = config.numPlayers - 1;
  double reach = 1, total = 0;
  for (int j = k + 1; j <= L; ++j) {
    reach *= streakWinProbability(j - 1, config);
    total += reach * bountyPayoutFor(j, config.payouts) * others;
  }
  return total;
}

TEST(Bounty, RandomTablesKeepTheGameZeroSumAndBalanced) {
  Seeded draw(2024);
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 2 + draw.below(9);
    BountyPayouts payouts;
    for (int s = 1; s <= 6; ++s)
      if (draw.below(3) == 0) payouts.push_back({s, draw.below(100) / 4.0});
    const int L = longestPayoutStreak(payouts);
    std::optional<StreakWinProbs> probs;
    if (draw.below(2)) {
      probs.emplace();
      for (int k = 1; k < L; ++k)
        if (draw.below(2)) (*probs)[k] = (1 + draw.below(99)) / 200.0;
    }
    const BountyConfig config = configOf(n, payouts, probs);
    const int streak = draw.below(L + 2);
    const int holder = draw.below(n);
    const auto players = withHolder(n, holder, streak);
    SCOPED_TRACE("trial " + std::to_string(trial));

    // Closed forms of the values: V[k] = b[k] - b[1]/n, so the last paying
    // streak and the cap are both worth -V[1]/(n - 1).
    const auto V = streakValues(config);
    ASSERT_EQ(V.size(), static_cast<std::size_t>(L) + 2);
    const double scale = 1 + bountyStillToCollect(1, config);
    for (int k = 1; k <= L + 1; ++k)
      EXPECT_NEAR(V[k], bountyStillToCollect(k, config) - bountyStillToCollect(1, config) / n,
                  1e-12 * scale)
          << "V[" << k << "]";
    EXPECT_NEAR(V[L], -V[1] / (n - 1), 1e-12 * scale);

    const auto results = computeBountyResults(players, config);
    double sum = 0;
    for (const auto& row : results) {
      sum += row.penaltyEquity;
      EXPECT_TRUE(std::isfinite(row.averageAnte));
    }
    EXPECT_NEAR(sum, 0.0, 1e-12 * scale);
    if (streak >= L) {
      EXPECT_NEAR(results[holder].averageAnte, 0.0, 1e-12 * scale);
    }
  }
}

TEST(Bounty, OutOfCourseInputsStayFinite) {
  // Fewer than two players: there is nobody to collect from, so nothing is worth anything.
  for (int n : {1, 0, -3}) {
    SCOPED_TRACE(n);
    const auto players = withHolder(3, 0, 2);
    const auto config = configOf(n, kTenTwenty);
    for (double v : streakValues(config)) EXPECT_EQ(v, 0);
    for (const auto& row : computeBountyResults(players, config)) {
      EXPECT_EQ(row.penaltyEquity, 0);
      EXPECT_EQ(row.averageAnte, 0);
    }
    for (const auto& row : bountyHeadsUpMatrix(players, config))
      for (double v : row) EXPECT_EQ(v, 0);
  }

  // Past the cap a holder has as little left to win as on it.
  const auto config = configOf(9, kTenTwenty);
  const auto onCap = computeBountyResults(withHolder(9, 2, 5), config);
  const auto beyond = computeBountyResults(withHolder(9, 2, 9), config);
  for (std::size_t i = 0; i < onCap.size(); ++i) {
    EXPECT_EQ(beyond[i].penaltyEquity, onCap[i].penaltyEquity);
    EXPECT_EQ(beyond[i].averageAnte, onCap[i].averageAnte);
  }
  EXPECT_EQ(bountyHeadsUpMatrix(withHolder(9, 2, 9), config),
            bountyHeadsUpMatrix(withHolder(9, 2, 5), config));

  // Heads-up against a holder who never wins: the other player's only
  // possible opponent in the pot is still the holder.
  const auto never = configOf(2, kTenTwenty, StreakWinProbs{{1, 0.0}});
  const auto antes = bountyEffectiveAntes(withHolder(2, 0, 1), never);
  for (double ante : antes) EXPECT_TRUE(std::isfinite(ante));
  EXPECT_EQ(antes[1], bountyHeadsUpMatrix(withHolder(2, 0, 1), never)[1][0]);
}

TEST(Bounty, ListLengthSetsTheShapeOfTheOutputs) {
  // The count comes from the configuration; the outputs follow the list.
  const auto config = configOf(9, kTenTwenty);
  const auto players = withHolder(4, 1, 2);
  EXPECT_EQ(computeBountyResults(players, config).size(), 4u);
  EXPECT_EQ(bountyHeadsUpMatrix(players, config).size(), 4u);
  EXPECT_NEAR(bountyEffectiveAntes(players, config)[1], 880. / 9, 1e-12);
}

}  // namespace
}  // namespace corvantis
