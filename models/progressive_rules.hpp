#pragma once

#include <cstddef>
#include <vector>

#include "progressive.hpp"

namespace corvantis {

// The progressive game's rules, at the bottom of the model: the walk and the
// public functions both ask them, and each is written here once.

// Squids handed out: the sum of the counts.
int squidsOut(const SquidCounts& counts);

// Seats without a squid: the penalty payers if the game ends now.
int seatsWithout(const SquidCounts& counts);

// The multiplier of a holding of k >= 1 squids: 1 for an empty list, else
// entry k (from 1), or the last entry when the list is shorter.
double holdingMultiplier(int k, const std::vector<double>& multipliers);

// What each penalty payer pays a holder of `count` squids, in BB.
double holdingPenalty(int count, const ProgressiveConfig& config);

// The award of the next pot once `out` squids are out: nothing once none
// remain, the first-hand squids (no more than remain) while none are out,
// else 1. Never negative.
int nextAward(int out, const ProgressiveConfig& config);

// The counts a game of this configuration reaches run from 0 to the total
// (bounded, for totals outside the model's domain): the highest, for tables of
// per-count values.
unsigned highestCount(const ProgressiveConfig& config);

// The rules under one configuration.
class ProgressiveRules {
 public:
  explicit ProgressiveRules(const ProgressiveConfig& config);

  // The award of the next pot once `out` squids are out (nextAward).
  int award(int out) const { return nextAward(out, config_); }

  // Whether a seat holding `count` may take an award of `squids`: the cap. A
  // seat that may not is not in the draw for the pot.
  bool mayTake(int count, int squids) const { return count + squids <= mostHeld_; }

  // What each penalty payer pays a holder of `count` squids (holdingPenalty).
  // The walk asks in its innermost loops, so the counts a game reaches are kept
  // in a table.
  double penalty(int count) const {
    const auto k = static_cast<unsigned>(count);  // a negative count falls outside
    return k <= highest_ ? penalties_[k] : holdingPenalty(count, config_);
  }

  // The settlement once the game has ended: every seat without a squid pays
  // the pool, the holders' penalties summed in seat order, and every holder
  // collects its penalty from each of those payers. Each seat's payoff.
  std::vector<double> settle(const SquidCounts& counts) const;

  // The settlement's two parts, for a walk that settles a state it holds
  // otherwise than as counts: the pool with one more seat added in seat order,
  // and what a holder of `count` collects from `payers` payers.
  double pooled(double pool, int count) const { return count > 0 ? pool + penalty(count) : pool; }
  double collects(int count, int payers) const { return penalty(count) * payers; }

 private:
  const ProgressiveConfig& config_;
  int mostHeld_;  // the largest holding the cap allows, as a whole number
  unsigned highest_;
  std::vector<double> penalties_;  // by count, up to the highest
};

}  // namespace corvantis
