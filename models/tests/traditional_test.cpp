/*
 * Checks the squid model against figures worked out by hand and against properties that hold in
 * any state. A table of cases drives one parameterised test that compares whole results, the
 * heads-up matrix and the expected pot count, looking up each seat's expected values by whether it
 * holds a squid. Separate tests cover exact values, the parts of the ante adjustment, a zero
 * penalty, seeded random states and player creation.
 */
#include "traditional.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "seeded.hpp"

namespace corvantis {
namespace {

// Each holder must be a seat index from 0 to n - 1, because the vector access is unchecked.
TraditionalPlayers withSquids(int n, const std::set<int>& holders) {
  TraditionalPlayers players = createTraditionalPlayers(n);
  for (int i : holders) players[static_cast<std::size_t>(i)].hasSquid = true;
  return players;
}

// In every case all holders are alike and all non-holders are alike, so one
// expected value per kind of seat describes the whole table.
struct Seat {
  double loserProbability, penaltyEquity, anteAdjustment;
  // Chosen by whether the column's player, who wins the pot, already holds a squid. Where a table
  // has no other seat of that kind, the entry stays 0 and is not compared.
  double vsHolder, vsNonHolder;  // heads-up matrix entries of this seat's row
};

struct Case {
  std::string name;
  int n;
  std::set<int> holders;
  double penalty;
  Seat holder, nonHolder;
  double handsLeft;
};

// In sixHolders8 two of eight lack a squid, so each of them pays 7 * 6 = 42 or receives 6 with
// equal chance: (6 - 42) / 2 = -18. Winning makes that 6. Losing to a holder leaves -18, a gap of
// 24; losing to the other non-holder leaves -42, a gap of 48.
const std::vector<Case> kCases = {
    {"start8", 8, {}, 6, {}, {1. / 8, 0, 48. / 7, 0, 48. / 7}, 481. / 35},
    {"sixHolders8", 8, {0, 1, 2, 3, 4, 5}, 6, {0, 6, 0, 0, 0}, {.5, -18, 192. / 7, 24, 48}, 4},
    {"oneLeft8", 8, {0, 1, 2, 3, 4, 5, 6}, 6, {0, 6, 6. / 7, 0, 6}, {1, -42, 42, 42, 0}, 0},
    {"allHold8", 8, {0, 1, 2, 3, 4, 5, 6, 7}, 6, {0, 0, 0, 0, 0}, {}, 0},
    {"allHold3", 3, {0, 1, 2}, 6, {0, 0, 0, 0, 0}, {}, 0},
    {"start3", 3, {}, 6, {}, {1. / 3, 0, 9, 0, 9}, 2.5},
    {"oneHolder3", 3, {0}, 6, {0, 6, 0, 0, 0}, {.5, -3, 13.5, 9, 18}, 1.5},
    {"start2", 2, {}, 6, {}, {.5, 0, 12, 0, 12}, 1},
    {"start9at5", 9, {}, 5, {}, {1. / 9, 0, 5.625, 0, 5.625}, 4609. / 280},
    {"start9at6", 9, {}, 6, {}, {1. / 9, 0, 6.75, 0, 6.75}, 4609. / 280},
    {"start6at5", 6, {}, 5, {}, {1. / 6, 0, 6, 0, 6}, 8.7},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TraditionalCase : public testing::TestWithParam<Case> {};

TEST_P(TraditionalCase, MatchesWorkedFigures) {
  const Case& c = GetParam();
  const TraditionalPlayers players = withSquids(c.n, c.holders);
  const TraditionalConfig config{c.n, c.penalty};
  const auto results = computeTraditionalResults(players, config);
  const auto matrix = traditionalHeadsUpMatrix(players, config);
  constexpr double eps = 1e-12;

  // The sizes are asserted, not just expected, because the loops below index by them.
  ASSERT_EQ(results.size(), players.size());
  ASSERT_EQ(matrix.size(), players.size());
  for (std::size_t r = 0; r < players.size(); ++r) {
    SCOPED_TRACE("row P" + std::to_string(r + 1));
    const Seat& seat = players[r].hasSquid ? c.holder : c.nonHolder;
    EXPECT_EQ(results[r].id, static_cast<int>(r));
    EXPECT_EQ(results[r].name, players[r].name);
    EXPECT_EQ(results[r].hasSquid, players[r].hasSquid);
    EXPECT_NEAR(results[r].loserProbability, seat.loserProbability, eps);
    EXPECT_NEAR(results[r].penaltyEquity, seat.penaltyEquity, eps);
    // Exact on purpose: the table row and the single-player function must agree to the last bit.
    EXPECT_EQ(results[r].penaltyEquity, penaltyEquityFor(players, static_cast<int>(r), config));
    EXPECT_NEAR(results[r].averageAnte, seat.anteAdjustment, eps);
    ASSERT_EQ(matrix[r].size(), players.size());
    for (std::size_t col = 0; col < players.size(); ++col) {
      const double expected = r == col                ? 0.0
                              : players[col].hasSquid ? seat.vsHolder
                                                      : seat.vsNonHolder;
      EXPECT_NEAR(matrix[r][col], expected, eps) << "column P" << col + 1;
    }
  }
  // With six of eight holding, a pot reaches a new player with chance 2/8, so 4 pots are expected.
  EXPECT_NEAR(expectedHandsLeft(c.n, static_cast<int>(c.holders.size())), c.handsLeft, eps);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(WorkedCases, TraditionalCase, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(Traditional, ExactHalvesStayExactForDisplayRounding) {
  // 5.625 must be the exact double so that it rounds half away from zero.
  const auto antes = traditionalAnteAdjustments(withSquids(9, {}), {9, 5});
  for (double a : antes) EXPECT_EQ(a, 5.625);
}

TEST(Traditional, ComponentsOfTheAnteAdjustment) {
  const TraditionalConfig config{8, 6};
  const auto start = withSquids(8, {});
  EXPECT_DOUBLE_EQ(equityIfWins(start, 3, config), 6);
  EXPECT_DOUBLE_EQ(equityIfOtherWins(start, 3, config), -6. / 7);

  const auto sixHolders = withSquids(8, {0, 1, 2, 3, 4, 5});
  EXPECT_DOUBLE_EQ(equityIfWins(sixHolders, 6, config), 6);
  // Six holders winning change nothing (-18 each) and the other non-holder winning leaves seat 6
  // to pay (-42): (6 * -18 - 42) / 7.
  EXPECT_DOUBLE_EQ(equityIfOtherWins(sixHolders, 6, config), -150. / 7);
  EXPECT_DOUBLE_EQ(equityIfOtherWins(sixHolders, 0, config), 6);

  // The last player without a squid winning leaves nobody to pay.
  const auto oneLeft = withSquids(8, {0, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(equityIfWins(oneLeft, 7, config), 0);
}

TEST(Traditional, ZeroPenaltyGivesNegativeZerosThatCompareAsZero) {
  const auto players = withSquids(8, {0, 1, 2});
  const TraditionalConfig config{8, 0};
  for (const auto& row : computeTraditionalResults(players, config)) {
    EXPECT_EQ(row.penaltyEquity, 0.0);
    EXPECT_EQ(row.averageAnte, 0.0);
    // A non-holder's equity is zero times a negative factor, hence -0.0, which still equals 0.0.
    if (!row.hasSquid) {
      EXPECT_TRUE(std::signbit(row.penaltyEquity)) << row.name;
    }
  }
  EXPECT_EQ(penaltyEquityFor(withSquids(8, {0, 1, 2, 3, 4, 5, 6}), 7, config), 0.0);
}

TEST(Traditional, PenaltyOnlyMovesMoneyBetweenPlayers) {
  // Random states with a fixed seed: the equities sum to zero, and every
  // figure scales linearly with the penalty.
  Seeded draw(12345);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 2 + draw.below(9);
    std::set<int> holders;
    for (int i = 0; i < n; ++i)
      if (draw.below(2)) holders.insert(i);
    // From -5 to 19.875 in steps of 1/8, so negative and zero penalties are drawn too.
    const double x = draw.below(200) / 8.0 - 5;
    const auto players = withSquids(n, holders);
    const auto equities = traditionalPenaltyEquities(players, {n, x});
    EXPECT_NEAR(std::accumulate(equities.begin(), equities.end(), 0.0), 0.0, 1e-9);

    const auto unit = traditionalHeadsUpMatrix(players, {n, 1});
    const auto scaled = traditionalHeadsUpMatrix(players, {n, x});
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) EXPECT_NEAR(scaled[r][c], x * unit[r][c], 1e-9);
  }
}

TEST(Traditional, CreatesNamedPlayersWithoutSquids) {
  const auto players = createTraditionalPlayers(10);
  ASSERT_EQ(players.size(), 10u);
  EXPECT_EQ(players[0].name, "P1");
  EXPECT_EQ(players[9].name, "P10");
  EXPECT_EQ(players[9].id, 9);
  for (const auto& p : players) EXPECT_FALSE(p.hasSquid);
}

}  // namespace
}  // namespace corvantis
