#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "progressive.hpp"
#include "state_memo.hpp"

namespace corvantis {

// Squids handed out: the sum of the counts.
int squidsOut(const SquidCounts& counts);

// Seats without a squid: the penalty payers if the game ends now.
int seatsWithout(const SquidCounts& counts);

// The award of the next pot once `out` squids are out (squidsNextHand).
int awardAfter(int out, const ProgressiveConfig& config);

// The memoised recursion behind both progressiveEquity and expectedLosers,
// over one configuration and number of seats.
//
// A state where the game has ended is scored as it stands and not stored. Any
// other state's value is the average, over the seats that can win the next
// pot, of the value after that seat wins: summed in seat order, each term
// divided before it is added. The memo stores, for each count, the equity of
// the lowest-numbered seat holding it; a state's first expansion returns its
// equities as computed, later visits the stored ones.
class ProgressiveWalk {
 public:
  ProgressiveWalk(const ProgressiveConfig& config, std::size_t seats);
  ~ProgressiveWalk();

  // progressiveEquity of `counts` into `equity`. True when this call expanded
  // the state (its values as computed rather than as stored).
  bool equity(const SquidCounts& counts, std::vector<double>& equity);

  // expectedLosers of `counts`.
  double losers(const SquidCounts& counts);

 private:
  struct Level;
  struct Win;

  int reach(const SquidCounts& counts, bool& fresh);
  int award(int out) const { return awardAfter(out, config_); }
  bool canTake(int count, int squids) const { return count + squids <= limit_; }
  bool tabled(int count) const { return static_cast<unsigned>(count) <= tabled_; }
  std::uint64_t code(int count) const;
  double penalty(int count) const;
  Level& level(std::size_t depth);
  Level& enter(const SquidCounts& counts);
  int findChild(const Level& l, const Win& w, int squids, Level& c) const;
  void enterChild(const Level& l, const Win& w, std::size_t winner, Level& c) const;
  std::size_t readyPayers(Level& l) const;
  double poolAfter(const Level& l, std::size_t j, int k, int squids) const;
  double fillShare(const Level& l, const Win& w, int squids, int slot, std::size_t childRuns,
                   double winners, double* share);
  int expand(std::size_t depth, int out);

  const ProgressiveConfig& config_;
  StateMemo& memo_;
  std::size_t n_;
  int limit_;  // the largest holding the cap allows
  unsigned tabled_;
  std::vector<std::uint64_t> codes_;  // countCode of the counts a walk meets
  std::vector<double> penalties_;     // squidPenalty of the counts a walk meets
  std::vector<int> seats_;            // the state being walked, in seat order
  std::vector<std::unique_ptr<Level>> levels_;
};

}  // namespace corvantis
