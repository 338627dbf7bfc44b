#include "progressive.hpp"

#include <cstddef>
#include <vector>

#include "progressive_memo.hpp"
#include "progressive_rules.hpp"
#include "progressive_walk.hpp"

namespace corvantis {
namespace {

// The equities after each possible winner of the next pot, as the average
// antes and the matrix ask for them. A state met for the first time gives its
// values as computed and every later call the stored ones, so only values that
// a repeated call would give again are kept.
class WinnerEquities {
 public:
  WinnerEquities(const SquidCounts& counts, const ProgressiveConfig& config)
      : counts_(counts),
        walk_(config, counts.size()),
        award_(walk_.rules().award(squidsOut(counts))),
        after_(counts.size() + 1),
        kept_(counts.size() + 1, false) {}

  // Every seat's equity after seat j wins; the state as it stands when j is
  // outside the table or cannot take the award.
  const std::vector<double>& after(int j) {
    const bool wins = j >= 0 && j < static_cast<int>(counts_.size()) && canTake(j);
    const std::size_t at = wins ? static_cast<std::size_t>(j) : counts_.size();
    if (!kept_[at]) {
      SquidCounts next = counts_;
      if (wins) next[at] += award_;
      kept_[at] = !walk_.equity(next, after_[at]);
    }
    return after_[at];
  }

  double ifWins(int seat) { return after(seat)[static_cast<std::size_t>(seat)]; }

  double ifOtherWins(int seat) {
    const auto i = static_cast<std::size_t>(seat);
    // Once the game has ended every win leaves the state as it is. Averaging
    // copies of one equity could move it by a rounding step and give a tiny
    // non-zero ante where the true one is 0.
    int others = 0;
    double sum = 0.0;
    if (award_ > 0)
      for (int j = 0; j < static_cast<int>(counts_.size()); ++j)
        if (j != seat && canTake(j)) {
          sum += after(j)[i];
          ++others;
        }
    return others == 0 ? after(-1)[i] : sum / static_cast<double>(others);
  }

 private:
  bool canTake(int j) const {
    return walk_.rules().mayTake(counts_[static_cast<std::size_t>(j)], award_);
  }

  const SquidCounts& counts_;
  ProgressiveWalk walk_;
  int award_;
  std::vector<std::vector<double>> after_;  // by winning seat; the last: nobody
  std::vector<bool> kept_;
};

std::vector<double> averageAntes(WinnerEquities& next, std::size_t seats) {
  std::vector<double> antes;
  antes.reserve(seats);
  for (int i = 0; i < static_cast<int>(seats); ++i) {
    const double wins = next.ifWins(i);
    antes.push_back(wins - next.ifOtherWins(i));
  }
  return antes;
}

}  // namespace

ProgressivePlayers createProgressivePlayers(int n) {
  ProgressivePlayers players;
  for (int i = 0; i < n; ++i) players.push_back({i, seatName(i), 0});
  return players;
}

double multiplierFor(int k, const std::vector<double>& multipliers) {
  return holdingMultiplier(k, multipliers);
}

double squidPenalty(int k, const ProgressiveConfig& config) { return holdingPenalty(k, config); }

double maxPenaltyPool(const ProgressiveConfig& config) {
  return holdingPenalty(config.totalSquids, config);
}

std::vector<double> finalSettlement(const SquidCounts& counts, const ProgressiveConfig& config) {
  return ProgressiveRules(config).settle(counts);
}

int squidsNextHand(const SquidCounts& counts, const ProgressiveConfig& config) {
  return nextAward(squidsOut(counts), config);
}

std::vector<double> progressiveEquity(const SquidCounts& counts, const ProgressiveConfig& config) {
  std::vector<double> equity;
  ProgressiveWalk(config, counts.size()).equity(counts, equity);
  return equity;
}

double equityIfWinsNext(const SquidCounts& counts, int seat, const ProgressiveConfig& config) {
  return WinnerEquities(counts, config).ifWins(seat);
}

double equityIfOtherWinsNext(const SquidCounts& counts, int seat, const ProgressiveConfig& config) {
  return WinnerEquities(counts, config).ifOtherWins(seat);
}

std::vector<double> progressiveAverageAntes(const SquidCounts& counts,
                                            const ProgressiveConfig& config) {
  WinnerEquities next(counts, config);
  return averageAntes(next, counts.size());
}

HeadsUpMatrix progressiveHeadsUpMatrix(const SquidCounts& counts, const ProgressiveConfig& config) {
  const std::size_t n = counts.size();
  WinnerEquities next(counts, config);
  std::vector<std::vector<double>> after;
  after.reserve(n);
  for (int j = 0; j < static_cast<int>(n); ++j) after.push_back(next.after(j));
  HeadsUpMatrix matrix(n, std::vector<double>(n, 0.0));
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t j = 0; j < n; ++j)
      if (r != j) matrix[r][j] = after[r][r] - after[j][r];
  return matrix;
}

double expectedLosers(const SquidCounts& counts, const ProgressiveConfig& config) {
  // The expected number of payers depends only on which counts are held, not on
  // which seat holds which, so keying on the multiset gives the same figure as
  // a key in seat order with a small fraction of the entries.
  return ProgressiveWalk(config, counts.size()).losers(counts);
}

std::vector<ProgressiveResult> computeProgressiveResults(const ProgressivePlayers& players,
                                                         const ProgressiveConfig& config) {
  SquidCounts counts;
  counts.reserve(players.size());
  for (const auto& p : players) counts.push_back(p.squidCount);
  WinnerEquities next(counts, config);
  const std::vector<double> equity = next.after(-1);
  const std::vector<double> antes = averageAntes(next, counts.size());
  std::vector<ProgressiveResult> results;
  results.reserve(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    const auto& p = players[i];
    results.push_back({p.id, p.name, p.squidCount, equity[i], antes[i]});
  }
  return results;
}

void clearProgressiveCaches() { emptyProgressiveMemos(); }

ProgressiveCacheSizes progressiveCacheSizes() { return {progressiveMemoStates()}; }

}  // namespace corvantis
