/*
 * Derives each side-game figure from one snapshot of who holds a squid. penaltyEquityFor is the
 * base: a closed formula in the table size, the number of players without a squid and the penalty.
 * The win functions apply it to a copy of the list in which the next pot's winner holds a squid,
 * and the ante adjustments and the matrix are differences of those values. Nothing is kept between
 * calls, so they may come in any order.
 */
#include "traditional.hpp"

#include <cstddef>

namespace corvantis {
namespace {

int countWithoutSquid(const TraditionalPlayers& players) {
  int u = 0;
  for (const auto& p : players) u += p.hasSquid ? 0 : 1;
  return u;
}

// The state after player j wins the next pot: j holds a squid.
TraditionalPlayers afterWin(const TraditionalPlayers& players, int j) {
  // Works on a copy, so the caller's state stays as it was. If j already holds a squid, the copy
  // equals the original.
  TraditionalPlayers next = players;
  next[static_cast<std::size_t>(j)].hasSquid = true;
  return next;
}

}  // namespace

TraditionalPlayers createTraditionalPlayers(int n) {
  TraditionalPlayers players;
  for (int i = 0; i < n; ++i) players.push_back({i, seatName(i), false});
  return players;
}

std::vector<double> loserProbabilities(const TraditionalPlayers& players) {
  const int u = countWithoutSquid(players);
  std::vector<double> probabilities(players.size(), 0.0);
  if (u == 0) return probabilities;
  for (std::size_t i = 0; i < players.size(); ++i)
    if (!players[i].hasSquid) probabilities[i] = 1.0 / u;
  return probabilities;
}

double penaltyEquityFor(const TraditionalPlayers& players, int index,
                        const TraditionalConfig& config) {
  const double x = config.penaltyPerPlayer;
  const int n = static_cast<int>(players.size());
  const int u = countWithoutSquid(players);
  const bool holds = players[static_cast<std::size_t>(index)].hasSquid;
  // With u == 0 everybody is a holder, and the formula below would give each of them x although
  // nobody pays.
  if (u == 0) return 0.0;
  // Receive x from the loser with probability 1 - c, pay x to each of the
  // n - 1 others with probability c: (1 - c)x - c(n - 1)x = x(1 - nc).
  const double c = holds ? 0.0 : 1.0 / u;
  // For n = 8, x = 6 and u = 2, a non-holder gets 6 * (1 - 8 * 0.5) = -18 and a holder gets 6. Six
  // holders and two others then sum to 36 - 36 = 0.
  return x * (1.0 - n * c);
}

std::vector<double> traditionalPenaltyEquities(const TraditionalPlayers& players,
                                               const TraditionalConfig& config) {
  std::vector<double> equities;
  equities.reserve(players.size());
  for (int i = 0; i < static_cast<int>(players.size()); ++i)
    equities.push_back(penaltyEquityFor(players, i, config));
  return equities;
}

double equityIfWins(const TraditionalPlayers& players, int index, const TraditionalConfig& config) {
  // A holder who wins changes nothing. Otherwise the winner becomes a holder and gets x, or 0 if
  // they were the last without a squid.
  if (players[static_cast<std::size_t>(index)].hasSquid)
    return penaltyEquityFor(players, index, config);
  return penaltyEquityFor(afterWin(players, index), index, config);
}

double equityIfOtherWins(const TraditionalPlayers& players, int index,
                         const TraditionalConfig& config) {
  const int n = static_cast<int>(players.size());
  // With nobody else at the table no other player can win the pot.
  if (n < 2) return 0.0;
  double sum = 0.0;
  // Each other player counts as equally likely to win. Every step copies and recounts the list, so
  // adjustments for a whole table take time cubic in its size.
  for (int j = 0; j < n; ++j)
    if (j != index) sum += penaltyEquityFor(afterWin(players, j), index, config);
  return sum / (n - 1);
}

std::vector<double> traditionalAnteAdjustments(const TraditionalPlayers& players,
                                               const TraditionalConfig& config) {
  std::vector<double> adjustments(players.size(), 0.0);
  for (std::size_t i = 0; i < players.size(); ++i) {
    const int index = static_cast<int>(i);
    // With eight players, no squids and x = 6 this is 6 - (-6/7) = 48/7. For two or more players
    // it equals the mean of the player's matrix row without the diagonal, up to rounding.
    adjustments[i] =
        equityIfWins(players, index, config) - equityIfOtherWins(players, index, config);
  }
  return adjustments;
}

HeadsUpMatrix traditionalHeadsUpMatrix(const TraditionalPlayers& players,
                                       const TraditionalConfig& config) {
  const int n = static_cast<int>(players.size());
  // The diagonal keeps this 0.0. The matrix is not antisymmetric: at a fresh table (r, c) and (c,
  // r) are equal.
  HeadsUpMatrix matrix(players.size(), std::vector<double>(players.size(), 0.0));
  for (int r = 0; r < n; ++r) {
    const double ifWins = equityIfWins(players, r, config);
    for (int c = 0; c < n; ++c)
      if (r != c)
        matrix[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            ifWins - penaltyEquityFor(afterWin(players, c), r, config);
  }
  return matrix;
}

std::vector<TraditionalResult> computeTraditionalResults(const TraditionalPlayers& players,
                                                         const TraditionalConfig& config) {
  const std::vector<double> p = loserProbabilities(players);
  const std::vector<double> equities = traditionalPenaltyEquities(players, config);
  const std::vector<double> antes = traditionalAnteAdjustments(players, config);
  std::vector<TraditionalResult> results;
  results.reserve(players.size());
  // The three vectors and the list share one order, so index i means the same player in all of
  // them.
  for (std::size_t i = 0; i < players.size(); ++i) {
    const auto& player = players[i];
    results.push_back({player.id, player.name, player.hasSquid, p[i], equities[i], antes[i]});
  }
  return results;
}

double expectedHandsLeft(int numPlayers, int squidHolders) {
  // With k players still lacking a squid, a random winner is new to the squids
  // with probability k/n, so that stage lasts n/k pots on average.
  const int k0 = numPlayers - squidHolders;
  double pots = 0.0;
  // Stops at k = 2, because the game ends once a single player lacks a squid; k0 below 2 gives 0.
  // Three players without squids need 3/3 + 3/2 = 2.5 pots.
  for (int k = k0; k >= 2; --k) pots += static_cast<double>(numPlayers) / k;
  return pots;
}

}  // namespace corvantis
