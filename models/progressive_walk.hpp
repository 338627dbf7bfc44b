#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "progressive.hpp"
#include "progressive_rules.hpp"
#include "state_memo.hpp"

namespace corvantis {

// The memoised recursion behind both progressiveEquity and expectedLosers,
// over one configuration and number of seats.
//
// Every penalty is a count times the squid value (times a multiplier), and the
// equities are sums and averages of penalties, so the walk and its memo work in
// squid values, as if the value were 1, and equity() hands its figures out
// times the value. A new squid value thus finds every state it needs stored.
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
  // The rules hold a reference to the walk's own configuration.
  ProgressiveWalk(const ProgressiveWalk&) = delete;
  ProgressiveWalk& operator=(const ProgressiveWalk&) = delete;

  // progressiveEquity of `counts` into `equity`, in BB. True when this call expanded
  // the state (its values as computed rather than as stored).
  bool equity(const SquidCounts& counts, std::vector<double>& equity);

  // expectedLosers of `counts`.
  double losers(const SquidCounts& counts);

  // The rules the walk plays by, their penalties in squid values.
  const ProgressiveRules& rules() const { return rules_; }

 private:
  struct Level;
  struct Win;

  int reach(const SquidCounts& counts, bool& fresh);
  std::uint64_t code(int count) const;
  Level& level(std::size_t depth);
  Level& enter(const SquidCounts& counts);
  int findChild(const Level& l, const Win& w, int squids, Level& c) const;
  void enterChild(const Level& l, const Win& w, std::size_t winner, Level& c) const;
  std::size_t readyPayers(Level& l) const;
  double poolAfter(const Level& l, std::size_t j, int k, int squids) const;
  double fillShare(const Level& l, const Win& w, int squids, int slot, std::size_t childRuns,
                   double winners, double* share);
  int expand(std::size_t depth, int out);

  const ProgressiveConfig unit_;  // the configuration with a squid value of 1
  const double squidValue_;
  const ProgressiveRules rules_;
  StateMemo& memo_;
  std::size_t n_;
  unsigned highest_;                  // the highest count a game reaches
  std::vector<std::uint64_t> codes_;  // countCode of the counts up to it
  std::vector<int> seats_;            // the state being walked, in seat order
  std::vector<std::unique_ptr<Level>> levels_;
};

}  // namespace corvantis
