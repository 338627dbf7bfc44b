#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "records.hpp"

namespace corvantis {

// Progressive standup: totalSquids squids are handed out, one per pot (the first
// pot may hand out several, and a seat may be capped). When all are out, every
// player without a squid pays every holder an amount that grows with the holder's
// squids. Amounts are in BB; a seat's position in a list of counts is its index.
//
// Every value is an exact expectation over the ways the remaining squids can
// still be handed out, each eligible seat being equally likely to win a pot.
// A memo of game states, keyed on the multiset of counts, makes that cheap: it
// lives as long as the program. Each table of it is kept apart by the fields
// its values depend on; clearProgressiveCaches frees them when a configuration
// field changes. The squid value is not one of those fields: every figure is
// linear in it (what a holder collects is its count times the value, times a
// multiplier), so the memo holds figures in squid values and the public
// functions give them times the value. A new squid value keeps the memo.

struct ProgressivePlayer {
  int id = 0;
  std::string name;
  int squidCount = 0;
};

enum class PenaltyFormat { linear, multiplier };

struct ProgressiveConfig {
  int numPlayers = 0;  // not read by the model: the number of counts is the count
  int totalSquids = 0;
  double squidValue = 0;
  PenaltyFormat penaltyFormat = PenaltyFormat::linear;
  // Entry k (from 1) belongs to a holding of k squids; longer holdings use the
  // last entry; an empty list means 1.
  std::vector<double> multipliers;
  int firstHandSquids = 1;
  double maxSquidsPerPlayer = std::numeric_limits<double>::infinity();  // +inf: no cap
};

struct ProgressiveResult {
  int id = 0;
  std::string name;
  int squidCount = 0;
  double penaltyEquity = 0;
  double averageAnte = 0;
};

using ProgressivePlayers = std::vector<ProgressivePlayer>;
using SquidCounts = std::vector<int>;  // one count per seat, in seat order

// n players P1..Pn with ids 0..n-1, none holding a squid.
ProgressivePlayers createProgressivePlayers(int n);

// The multiplier of a holding of k >= 1 squids: 1 for an empty list, else
// entry k (from 1), or the last entry when the list is shorter.
double multiplierFor(int k, const std::vector<double>& multipliers);

// What each penalty payer pays a holder of k squids, in BB.
double squidPenalty(int k, const ProgressiveConfig& config);

// The summary's pool figure: T x v when linear; in the multiplier format what
// one payer pays a single holder of all T squids.
double maxPenaltyPool(const ProgressiveConfig& config);

// Each seat's payoff if the game ends with these counts: holders collect their
// squidPenalty from every seat without a squid, which pays them all.
std::vector<double> finalSettlement(const SquidCounts& counts, const ProgressiveConfig& config);

// Squids the next pot hands out: 0 once none remain, the first-hand squids
// (no more than remain) while none are out, else 1. Never negative.
int squidsNextHand(const SquidCounts& counts, const ProgressiveConfig& config);

// Each seat's penalty equity: its expected payoff from here to the end (memoised).
std::vector<double> progressiveEquity(const SquidCounts& counts, const ProgressiveConfig& config);

// Seat `seat`'s penalty equity after it wins the next pot (unchanged if it
// cannot take the award).
double equityIfWinsNext(const SquidCounts& counts, int seat, const ProgressiveConfig& config);

// Seat `seat`'s penalty equity averaged over the other eligible seats winning
// the next pot; its current equity if no other seat can win it.
double equityIfOtherWinsNext(const SquidCounts& counts, int seat, const ProgressiveConfig& config);

// equityIfWinsNext - equityIfOtherWinsNext for every seat: the ante adjustment.
std::vector<double> progressiveAverageAntes(const SquidCounts& counts,
                                            const ProgressiveConfig& config);

// Entry (r, j): r's equity if r wins the next pot minus r's equity if j wins it.
HeadsUpMatrix progressiveHeadsUpMatrix(const SquidCounts& counts, const ProgressiveConfig& config);

// Expected number of seats without a squid when the game ends (memoised).
double expectedLosers(const SquidCounts& counts, const ProgressiveConfig& config);

// One row per player, in list order: its penalty equity and average ante.
std::vector<ProgressiveResult> computeProgressiveResults(const ProgressivePlayers& players,
                                                         const ProgressiveConfig& config);

// Empties the memo.
void clearProgressiveCaches();

// States held by the memo, for tests and benchmarks. Each stored state holds
// both its equities and its expected payers, so one size serves both.
struct ProgressiveCacheSizes {
  std::size_t states = 0;
};
ProgressiveCacheSizes progressiveCacheSizes();

}  // namespace corvantis
