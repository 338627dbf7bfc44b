#pragma once

#include <string>
#include <vector>

#include "records.hpp"

namespace corvantis {

// Traditional standup: a pot's winner takes a squid if they lack one; when all
// but one player hold a squid, that player pays penaltyPerPlayer to every other.
// Amounts are in BB. A player's position in the list is its index.

struct TraditionalPlayer {
  int id = 0;
  std::string name;
  bool hasSquid = false;
};

struct TraditionalConfig {
  int numPlayers = 0;  // not read by the model: the list's length is the count
  double penaltyPerPlayer = 0;
};

struct TraditionalResult {
  int id = 0;
  std::string name;
  bool hasSquid = false;
  double loserProbability = 0;
  double penaltyEquity = 0;
  double averageAnte = 0;
};

using TraditionalPlayers = std::vector<TraditionalPlayer>;

// n players P1..Pn with ids 0..n-1, none holding a squid.
TraditionalPlayers createTraditionalPlayers(int n);

// Probability that each player ends up paying: 1/u for each of the u players
// without a squid, 0 for holders; all 0 when everybody holds one.
std::vector<double> loserProbabilities(const TraditionalPlayers& players);

// Expected side-game result of player `index` in this state, in BB.
double penaltyEquityFor(const TraditionalPlayers& players, int index,
                        const TraditionalConfig& config);

// penaltyEquityFor for every player; sums to 0 up to rounding.
std::vector<double> traditionalPenaltyEquities(const TraditionalPlayers& players,
                                               const TraditionalConfig& config);

// Player `index`'s penalty equity after winning the next pot.
double equityIfWins(const TraditionalPlayers& players, int index, const TraditionalConfig& config);

// Player `index`'s penalty equity averaged over the other n - 1 players
// winning the next pot. Needs at least two players.
double equityIfOtherWins(const TraditionalPlayers& players, int index,
                         const TraditionalConfig& config);

// equityIfWins - equityIfOtherWins for every player: how many BB more the
// player effectively antes because of the side game.
std::vector<double> traditionalAnteAdjustments(const TraditionalPlayers& players,
                                               const TraditionalConfig& config);

// Entry (r, c): equityIfWins of r minus r's equity after c wins the next pot.
HeadsUpMatrix traditionalHeadsUpMatrix(const TraditionalPlayers& players,
                                       const TraditionalConfig& config);

// One row per player, in list order.
std::vector<TraditionalResult> computeTraditionalResults(const TraditionalPlayers& players,
                                                         const TraditionalConfig& config);

// Expected number of pots until only one of `numPlayers` players lacks a squid,
// given `squidHolders` hold one now.
double expectedHandsLeft(int numPlayers, int squidHolders);

}  // namespace corvantis
