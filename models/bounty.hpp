#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records.hpp"

namespace corvantis {

// Bounty game: the winner of a pot holds the bounty button on a streak of 1,
// or raises their streak by one if they already held it. Reaching a streak
// listed in the payouts collects its perPlayer amount from every other player.
// Amounts are in BB. Values are zero-sum and 0 for everybody while nobody
// holds the button. The player count is numPlayers, never the list's length;
// lists and matrices have one entry per player of the list given.

struct BountyPlayer {
  int id = 0;
  std::string name;
  int consecutiveWins = 0;  // above 0 only for the holder of the button
};

struct BountyPayout {
  int streak = 0;
  double perPlayer = 0;
};

using BountyPayouts = std::vector<BountyPayout>;

// Streak length -> probability that the holder on that streak wins the next pot.
using StreakWinProbs = std::map<int, double>;

struct BountyConfig {
  int numPlayers = 0;
  BountyPayouts payouts;                         // any order
  std::optional<StreakWinProbs> streakWinProbs;  // absent until somebody sets one
};

struct BountyResult {
  int id = 0;
  std::string name;
  int consecutiveWins = 0;
  double penaltyEquity = 0;  // the bounty equity
  double averageAnte = 0;    // the effective ante
};

using BountyPlayers = std::vector<BountyPlayer>;

// n players P1..Pn with ids 0..n-1, nobody on a streak.
BountyPlayers createBountyPlayers(int n);

// The longest streak that pays (L): the largest listed streak, or 3 when the
// list is empty. No bounty is collected beyond it.
int longestPayoutStreak(const BountyPayouts& payouts);

// B(streak): perPlayer of the first entry for that streak, 0 when none lists it.
double bountyPayoutFor(int streak, const BountyPayouts& payouts);

// p(k): the stored probability for streak k when there is one (even if it
// equals the default), else 1/numPlayers.
double streakWinProbability(int k, const BountyConfig& config);

// V[0..L+1]: V[k] is the worth of holding the button on a streak of k to its
// holder; each other player is worth -V[k]/(n - 1) then. V[0] is 0 and unused.
// All 0 with fewer than two players, where there is no game.
std::vector<double> streakValues(const BountyConfig& config);

// Per player: value if they win the next pot minus expected value if anybody
// else wins it, in BB.
std::vector<double> bountyEffectiveAntes(const BountyPlayers& players, const BountyConfig& config);

// Entry (r, c): r's value if r wins a heads-up pot against c minus r's value if
// c wins it. The win probabilities enter only through the streak values.
HeadsUpMatrix bountyHeadsUpMatrix(const BountyPlayers& players, const BountyConfig& config);

// One row per player, in list order; the bounty equities sum to 0 up to rounding.
std::vector<BountyResult> computeBountyResults(const BountyPlayers& players,
                                               const BountyConfig& config);

}  // namespace corvantis
