#include "progressive_memo.hpp"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace corvantis {
namespace {

// The memo keys on the configuration fields its values depend on (the first
// pot's award only through the expected payers), and on the number of seats
// (the length of a state); each such set gets a table of its own, found once
// per public call. Its equities are in squid values, so the squid value is not
// among them: a table serves every value.
struct TableKey {
  int seats;
  int totalSquids;
  PenaltyFormat penaltyFormat;
  std::vector<double> multipliers;
  int firstHandSquids;
  double maxSquidsPerPlayer;

  bool operator<(const TableKey& o) const {
    return std::tie(seats, totalSquids, penaltyFormat, multipliers, firstHandSquids,
                    maxSquidsPerPlayer) < std::tie(o.seats, o.totalSquids, o.penaltyFormat,
                                                   o.multipliers, o.firstHandSquids,
                                                   o.maxSquidsPerPlayer);
  }
};

// One table serves both memoised values: a state's row holds the penalty
// equity of each run of its counts, then the expected number of payers. Both
// recurse over the same states in the same order, so one expansion fills both.
// The page asks for both values of every state it shows, so each is what a
// walk of its own would have stored.
std::map<TableKey, StateMemo> memos;
// Emptied tables keep their storage for the next configuration's: a new table
// grown from nothing takes fresh pages from the system, and faulting them in
// costs about as much as filling them.
std::vector<StateMemo> spareMemos;

}  // namespace

StateMemo& progressiveMemoFor(const ProgressiveConfig& config, std::size_t seats) {
  const auto [at, added] =
      memos.try_emplace({static_cast<int>(seats), config.totalSquids, config.penaltyFormat,
                         config.multipliers, config.firstHandSquids, config.maxSquidsPerPlayer});
  if (added && !spareMemos.empty()) {
    at->second = std::move(spareMemos.back());
    spareMemos.pop_back();
  }
  return at->second;
}

void emptyProgressiveMemos() {
  for (auto& [key, memo] : memos) {
    memo.clear();
    spareMemos.push_back(std::move(memo));
  }
  memos.clear();
}

std::size_t progressiveMemoStates() {
  std::size_t states = 0;
  for (const auto& [key, memo] : memos) states += memo.size();
  return states;
}

}  // namespace corvantis
