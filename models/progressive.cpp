#include "progressive.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace corvantis {
namespace {

// Seats are interchangeable under every rule of the game, so a state is known by
// its counts in ascending order: all assignments of the same counts to different
// seats share one memo entry.
SquidCounts sortedCounts(const SquidCounts& counts) {
  SquidCounts sorted = counts;
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

struct CountsHash {
  std::size_t operator()(const SquidCounts& counts) const noexcept {
    std::size_t h = counts.size();
    for (int k : counts) h ^= std::hash<int>{}(k) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
    return h;
  }
};

// The memos also key on the configuration fields their values depend on; each
// set of those fields gets a table of its own, found once per public call.
struct EquityRules {
  int totalSquids;
  double squidValue;
  PenaltyFormat penaltyFormat;
  std::vector<double> multipliers;
  double maxSquidsPerPlayer;

  bool operator<(const EquityRules& o) const {
    return std::tie(totalSquids, squidValue, penaltyFormat, multipliers, maxSquidsPerPlayer) <
           std::tie(o.totalSquids, o.squidValue, o.penaltyFormat, o.multipliers,
                    o.maxSquidsPerPlayer);
  }
};

struct LoserRules {
  int totalSquids;
  int firstHandSquids;
  double maxSquidsPerPlayer;

  bool operator<(const LoserRules& o) const {
    return std::tie(totalSquids, firstHandSquids, maxSquidsPerPlayer) <
           std::tie(o.totalSquids, o.firstHandSquids, o.maxSquidsPerPlayer);
  }
};

// One equity per distinct count (a handful at most: looked up by a linear scan).
using EquityByCount = std::vector<std::pair<int, double>>;

template <typename Stored>
using StateTable = std::unordered_map<SquidCounts, Stored, CountsHash>;

std::map<EquityRules, StateTable<EquityByCount>> equityMemo;
std::map<LoserRules, StateTable<double>> loserMemo;

bool canTake(const SquidCounts& counts, int seat, int award, const ProgressiveConfig& config) {
  return counts[static_cast<std::size_t>(seat)] + award <= config.maxSquidsPerPlayer;
}

// The seats that can take the award, in seat order, leaving out `except`.
std::vector<int> eligibleSeats(const SquidCounts& counts, int award,
                               const ProgressiveConfig& config, int except = -1) {
  std::vector<int> seats;
  seats.reserve(counts.size());
  for (int j = 0; j < static_cast<int>(counts.size()); ++j)
    if (j != except && canTake(counts, j, award, config)) seats.push_back(j);
  return seats;
}

SquidCounts withAward(const SquidCounts& counts, int seat, int award) {
  SquidCounts next = counts;
  next[static_cast<std::size_t>(seat)] += award;
  return next;
}

int seatsWithout(const SquidCounts& counts) {
  return static_cast<int>(std::count(counts.begin(), counts.end(), 0));
}

double equityOfCount(const EquityByCount& byCount, int k) {
  return std::find_if(byCount.begin(), byCount.end(), [k](const auto& e) { return e.first == k; })
      ->second;
}

// The penalty equity of every seat, stored as one value per distinct count.
struct EquityValues {
  using Value = std::vector<double>;
  using Stored = EquityByCount;
  const ProgressiveConfig& config;

  Value ended(const SquidCounts& counts) const { return finalSettlement(counts, config); }
  static Value zero(const SquidCounts& counts) { return Value(counts.size(), 0.0); }
  static void addShare(Value& sum, const Value& term, double winners) {
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += term[i] / winners;
  }
  // addShare of load(byCount, counts), without building the vector.
  static void addStoredShare(Value& sum, const Stored& byCount, const SquidCounts& counts,
                             double winners) {
    for (std::size_t i = 0; i < sum.size(); ++i)
      sum[i] += equityOfCount(byCount, counts[i]) / winners;
  }
  // Seats with equal counts share the value of the lowest-numbered of them.
  static Stored store(const SquidCounts& counts, const Value& equity) {
    Stored byCount;
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const bool known = std::any_of(byCount.begin(), byCount.end(),
                                     [&](const auto& entry) { return entry.first == counts[i]; });
      if (!known) byCount.emplace_back(counts[i], equity[i]);
    }
    return byCount;
  }
  static Value load(const Stored& byCount, const SquidCounts& counts) {
    Value equity;
    equity.reserve(counts.size());
    for (int k : counts) equity.push_back(equityOfCount(byCount, k));
    return equity;
  }
};

// The expected number of seats without a squid at the end.
struct LoserValues {
  using Value = double;
  using Stored = double;

  static Value ended(const SquidCounts& counts) { return seatsWithout(counts); }
  static Value zero(const SquidCounts&) { return 0.0; }
  static void addShare(Value& sum, Value term, double winners) { sum += term / winners; }
  static void addStoredShare(Value& sum, Stored value, const SquidCounts&, double winners) {
    sum += value / winners;
  }
  static Stored store(const SquidCounts&, Value value) { return value; }
  static Value load(Stored value, const SquidCounts&) { return value; }
};

template <typename Values>
struct Outcome {
  const typename Values::Stored* entry = nullptr;  // the state's memo entry; null once ended
  bool known = false;  // found in the memo: the value is read from `entry`, `value` is unset
  typename Values::Value value{};
};

// A state whose game has ended is scored as it stands and not memoised. Any
// other state's value is the average over the seats that can win the next pot
// of the value after that seat wins, summed in seat order with each term divided
// before it is added. Each level hands out at least one squid, so the depth is
// at most totalSquids + 1.
template <typename Values>
Outcome<Values> memoised(const SquidCounts& counts, const ProgressiveConfig& config,
                         StateTable<typename Values::Stored>& table, const Values& values) {
  const int award = squidsNextHand(counts, config);
  if (award == 0) return {nullptr, false, values.ended(counts)};
  SquidCounts key = sortedCounts(counts);
  if (const auto hit = table.find(key); hit != table.end()) return {&hit->second, true, {}};
  const std::vector<int> winners = eligibleSeats(counts, award, config);
  if (winners.empty()) return {nullptr, false, values.ended(counts)};
  const double share = static_cast<double>(winners.size());
  typename Values::Value sum = values.zero(counts);
  // Once a seat with some count has won, a win by another seat with that count
  // reaches the same state with two seats swapped: its entry is already known,
  // which spares the sort and the lookup.
  std::vector<std::pair<int, const typename Values::Stored*>> reached;
  reached.reserve(winners.size());
  SquidCounts next = counts;
  for (int j : winners) {
    const auto seat = static_cast<std::size_t>(j);
    next[seat] += award;
    const auto seen = std::find_if(reached.begin(), reached.end(),
                                   [&](const auto& r) { return r.first == counts[seat]; });
    if (seen != reached.end() && seen->second != nullptr) {
      values.addStoredShare(sum, *seen->second, next, share);
    } else {
      const Outcome<Values> after = memoised(next, config, table, values);
      if (after.known)
        values.addStoredShare(sum, *after.entry, next, share);
      else
        values.addShare(sum, after.value, share);
      if (seen == reached.end()) reached.emplace_back(counts[seat], after.entry);
    }
    next[seat] -= award;
  }
  const auto stored = table.emplace(std::move(key), values.store(counts, sum)).first;
  return {&stored->second, false, std::move(sum)};
}

// The value of a state as the memoised recursion gives it.
template <typename Values>
typename Values::Value valueOf(const SquidCounts& counts, const ProgressiveConfig& config,
                               StateTable<typename Values::Stored>& table, const Values& values) {
  Outcome<Values> outcome = memoised(counts, config, table, values);
  return outcome.known ? values.load(*outcome.entry, counts) : std::move(outcome.value);
}

// Every seat's equity after seat j wins the next pot; a seat that cannot take
// the award wins without changing the state.
std::vector<double> equityAfterWin(const SquidCounts& counts, int j, int award,
                                   const ProgressiveConfig& config) {
  return progressiveEquity(canTake(counts, j, award, config) ? withAward(counts, j, award) : counts,
                           config);
}

SquidCounts countsOf(const ProgressivePlayers& players) {
  SquidCounts counts;
  counts.reserve(players.size());
  for (const auto& p : players) counts.push_back(p.squidCount);
  return counts;
}

}  // namespace

ProgressivePlayers createProgressivePlayers(int n) {
  ProgressivePlayers players;
  for (int i = 0; i < n; ++i) players.push_back({i, seatName(i), 0});
  return players;
}

double multiplierFor(int k, const std::vector<double>& multipliers) {
  if (multipliers.empty()) return 1.0;
  const int last = static_cast<int>(multipliers.size());
  return multipliers[static_cast<std::size_t>(std::clamp(k, 1, last) - 1)];
}

double squidPenalty(int k, const ProgressiveConfig& config) {
  if (config.penaltyFormat == PenaltyFormat::linear || k == 0) return k * config.squidValue;
  return k * multiplierFor(k, config.multipliers) * config.squidValue;
}

double maxPenaltyPool(const ProgressiveConfig& config) {
  return squidPenalty(config.totalSquids, config);
}

std::vector<double> finalSettlement(const SquidCounts& counts, const ProgressiveConfig& config) {
  const int payers = seatsWithout(counts);
  double pool = 0.0;
  for (int k : counts)
    if (k > 0) pool += squidPenalty(k, config);
  std::vector<double> payoff;
  payoff.reserve(counts.size());
  for (int k : counts) payoff.push_back(k == 0 ? -pool : squidPenalty(k, config) * payers);
  return payoff;
}

int squidsNextHand(const SquidCounts& counts, const ProgressiveConfig& config) {
  int out = 0;
  for (int k : counts) out += k;
  const int remaining = config.totalSquids - out;
  if (remaining <= 0) return 0;
  if (out > 0) return 1;
  // A first-hand award of nothing would leave the game where it is forever;
  // clamping it to 0 makes it end instead.
  return std::max(0, std::min(config.firstHandSquids, remaining));
}

std::vector<double> progressiveEquity(const SquidCounts& counts, const ProgressiveConfig& config) {
  auto& table = equityMemo[{config.totalSquids, config.squidValue, config.penaltyFormat,
                            config.multipliers, config.maxSquidsPerPlayer}];
  return valueOf(counts, config, table, EquityValues{config});
}

double equityIfWinsNext(const SquidCounts& counts, int seat, const ProgressiveConfig& config) {
  const int award = squidsNextHand(counts, config);
  return equityAfterWin(counts, seat, award, config)[static_cast<std::size_t>(seat)];
}

double equityIfOtherWinsNext(const SquidCounts& counts, int seat, const ProgressiveConfig& config) {
  const auto i = static_cast<std::size_t>(seat);
  const int award = squidsNextHand(counts, config);
  const std::vector<int> others = eligibleSeats(counts, award, config, seat);
  // Once the game has ended every win leaves the state as it is. Averaging
  // copies of one equity could move it by a rounding step and give a tiny
  // non-zero ante where the true one is 0.
  if (award == 0 || others.empty()) return progressiveEquity(counts, config)[i];
  double sum = 0.0;
  for (int j : others) sum += progressiveEquity(withAward(counts, j, award), config)[i];
  return sum / static_cast<double>(others.size());
}

std::vector<double> progressiveAverageAntes(const SquidCounts& counts,
                                            const ProgressiveConfig& config) {
  std::vector<double> antes;
  antes.reserve(counts.size());
  for (int i = 0; i < static_cast<int>(counts.size()); ++i)
    antes.push_back(equityIfWinsNext(counts, i, config) - equityIfOtherWinsNext(counts, i, config));
  return antes;
}

HeadsUpMatrix progressiveHeadsUpMatrix(const SquidCounts& counts, const ProgressiveConfig& config) {
  const std::size_t n = counts.size();
  const int award = squidsNextHand(counts, config);
  std::vector<std::vector<double>> after;
  after.reserve(n);
  for (int j = 0; j < static_cast<int>(n); ++j)
    after.push_back(equityAfterWin(counts, j, award, config));
  HeadsUpMatrix matrix(n, std::vector<double>(n, 0.0));
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t j = 0; j < n; ++j)
      if (r != j) matrix[r][j] = after[r][r] - after[j][r];
  return matrix;
}

double expectedLosers(const SquidCounts& counts, const ProgressiveConfig& config) {
  // The expected number of payers depends only on which counts are held, not on
  // which seat holds which, so the sorted key gives the same figure as a key in
  // seat order with a small fraction of the entries.
  auto& table = loserMemo[{config.totalSquids, config.firstHandSquids, config.maxSquidsPerPlayer}];
  return valueOf(counts, config, table, LoserValues{});
}

std::vector<ProgressiveResult> computeProgressiveResults(const ProgressivePlayers& players,
                                                         const ProgressiveConfig& config) {
  const SquidCounts counts = countsOf(players);
  const std::vector<double> equity = progressiveEquity(counts, config);
  const std::vector<double> antes = progressiveAverageAntes(counts, config);
  std::vector<ProgressiveResult> results;
  results.reserve(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    const auto& p = players[i];
    results.push_back({p.id, p.name, p.squidCount, equity[i], antes[i]});
  }
  return results;
}

void clearProgressiveCaches() {
  equityMemo.clear();
  loserMemo.clear();
}

ProgressiveCacheSizes progressiveCacheSizes() {
  ProgressiveCacheSizes sizes;
  for (const auto& [rules, table] : equityMemo) sizes.equity += table.size();
  for (const auto& [rules, table] : loserMemo) sizes.expectedLosers += table.size();
  return sizes;
}

}  // namespace corvantis
