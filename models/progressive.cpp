#include "progressive.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "state_memo.hpp"

namespace corvantis {
namespace {

// The memo keys on the configuration fields its values depend on (the first
// pot's award only through the expected payers), and on the number of seats
// (the length of a state); each such set gets a table of its own, found once
// per public call.
struct Rules {
  int seats;
  int totalSquids;
  double squidValue;
  PenaltyFormat penaltyFormat;
  std::vector<double> multipliers;
  int firstHandSquids;
  double maxSquidsPerPlayer;

  bool operator<(const Rules& o) const {
    return std::tie(seats, totalSquids, squidValue, penaltyFormat, multipliers, firstHandSquids,
                    maxSquidsPerPlayer) < std::tie(o.seats, o.totalSquids, o.squidValue,
                                                   o.penaltyFormat, o.multipliers,
                                                   o.firstHandSquids, o.maxSquidsPerPlayer);
  }
};

// One table serves both memoised values: a state's row holds the penalty
// equity of each run of its counts, then the expected number of payers. Both
// recurse over the same states in the same order, so one expansion fills both.
// The page asks for both values of every state it shows, with the table
// emptied on each configuration change, so each is what a walk of its own
// would have stored.
std::map<Rules, StateMemo> memos;
// Emptied tables keep their storage for the next configuration's: a new table
// grown from nothing takes fresh pages from the system, and faulting them in
// costs about as much as filling them.
std::vector<StateMemo> spareMemos;

StateMemo& memoFor(Rules rules) {
  const auto [at, added] = memos.try_emplace(std::move(rules));
  if (added && !spareMemos.empty()) {
    at->second = std::move(spareMemos.back());
    spareMemos.pop_back();
  }
  return at->second;
}

int seatsWithout(const SquidCounts& counts) {
  return static_cast<int>(std::count(counts.begin(), counts.end(), 0));
}

int squidsOut(const SquidCounts& counts) {
  int out = 0;
  for (int k : counts) out += k;
  return out;
}

// The award of the next pot once `out` squids are out.
int awardAfter(int out, const ProgressiveConfig& config) {
  const int remaining = config.totalSquids - out;
  if (remaining <= 0) return 0;
  if (out > 0) return 1;
  // A first-hand award of nothing would leave the game where it is forever;
  // clamping it to 0 makes it end instead.
  return std::max(0, std::min(config.firstHandSquids, remaining));
}

// One level of the recursion: a state being expanded. Its counts in ascending
// order are cut into runs of equal counts. Seats in one run are alike: a win by
// any of them reaches the same state, up to which seat holds what, so the memo
// keeps one value per run and the walk looks each child up once per run.
struct Level {
  explicit Level(std::size_t seats)
      : count(seats),
        seatsIn(seats),
        lowest(seats),
        child(seats),
        runOf(seats),
        zeroSeats(seats),
        sum(seats),
        poolBefore(seats),
        loserShare(seats) {}

  // Room for the per-run tables of this many runs; they only ever grow.
  void fit(std::size_t seats) {
    if (share.size() >= runs * (runs + 1)) return;
    share.resize(runs * (runs + 1));
    terms.resize(runs * seats);
  }

  std::size_t runs = 0;
  std::uint64_t hash = 0;          // of the multiset of counts
  std::vector<int> count;          // per run: the count its seats hold, ascending
  std::vector<int> seatsIn;        // per run: how many seats hold that count
  std::vector<int> lowest;         // per run: its lowest-numbered seat
  std::vector<int> child;          // per run: the state a win by one of its seats reaches
  std::vector<int> runOf;          // per seat: its run
  std::vector<int> zeroSeats;      // the seats without a squid, once an ended child needs them
  std::vector<double> sum;         // per seat: the equity being summed
  std::vector<double> poolBefore;  // per seat: the penalties of the holders before it
  std::vector<double> loserShare;  // per run: the child's expected payers, divided
  std::vector<double> share;       // per run: runs + 1 equity terms, divided (see Recursion)
  std::vector<double> terms;       // per run: each seat's term, spread from `share`
};

constexpr int kUnresolved = -2;
constexpr int kEnded = -1;  // a state where the game is over: scored as it stands, never stored

// How the runs change when a seat of run `run` takes `squids`: the run loses
// the seat (and goes if it was its only one), and the raised count joins the
// next run if that run holds it, or forms a run of its own just above.
struct Win {
  std::size_t run;
  bool stays;             // the run keeps other seats
  bool joins;             // the raised count is held already: the winner joins that run
  std::size_t winnerRun;  // the winner's run in the child
  std::size_t shift;      // added to the runs above `run` (wrapping: -1 is SIZE_MAX)

  Win(const Level& l, std::size_t r, int squids)
      : run(r),
        stays(l.seatsIn[r] > 1),
        joins(r + 1 < l.runs && l.count[r + 1] == l.count[r] + squids),
        winnerRun(stays ? r + 1 : r),
        shift(stays ? (joins ? 0 : 1) : (joins ? SIZE_MAX : 0)) {}

  // The child's run of the seats of parent run h (other than the winner).
  std::size_t childRun(std::size_t h) const { return h > run ? h + shift : h; }
};

// The memoised recursion behind both progressiveEquity and expectedLosers.
//
// A state where the game has ended is scored as it stands and not stored. Any
// other state's value is the average, over the seats that can win the next
// pot, of the value after that seat wins: summed in seat order, each term
// divided before it is added. The memo stores, for each count, the equity of
// the lowest-numbered seat holding it; a state's first expansion returns its
// equities as computed, later visits the stored ones.
//
// Seats of one run reach the same child, so each term is divided once per run:
// share[run r][run h] is the child's equity at a seat of run h divided by the
// number of winners, share[r][runs] the same at the winner. Only an ended
// child's payers' entry depends on which seat of the run won (the pool is
// summed in seat order), so it is written again for each winner. A child's
// runs, its hash and, when it is expanded, each seat's run follow from its
// parent's without sorting.
class Recursion {
 public:
  Recursion(const ProgressiveConfig& config, std::size_t seats)
      : config_(config),
        memo_(memoFor({static_cast<int>(seats), config.totalSquids, config.squidValue,
                       config.penaltyFormat, config.multipliers, config.firstHandSquids,
                       config.maxSquidsPerPlayer})),
        n_(seats),
        limit_(mostHeld(config.maxSquidsPerPlayer)) {
    // Every count of a state that is expanded is below the total, and of a
    // state reached from one at most the total.
    tabled_ = static_cast<unsigned>(std::clamp(config.totalSquids, 0, 1 << 16));
    for (unsigned k = 0; k <= tabled_; ++k) {
      codes_.push_back(StateMemo::countCode(static_cast<int>(k)));
      penalties_.push_back(squidPenalty(static_cast<int>(k), config));
    }
  }

  // progressiveEquity of `counts` into `equity`. True when this call expanded
  // the state (its values as computed rather than as stored).
  bool equity(const SquidCounts& counts, std::vector<double>& equity) {
    bool fresh = false;
    const int slot = reach(counts, fresh);
    if (slot == kEnded) {
      equity = finalSettlement(counts, config_);
    } else if (fresh) {
      equity = level(0).sum;
    } else {
      const Level& l = level(0);
      const double* row = memo_.row(slot);
      equity.resize(n_);
      for (std::size_t i = 0; i < n_; ++i) equity[i] = row[l.runOf[i]];
    }
    return fresh;
  }

  double losers(const SquidCounts& counts) {
    bool fresh = false;
    const int slot = reach(counts, fresh);
    return slot == kEnded ? seatsWithout(counts) : memo_.row(slot)[level(0).runs];
  }

 private:
  // The slot of the state `counts`, expanding it if the memo does not hold
  // it; kEnded when its game is over.
  int reach(const SquidCounts& counts, bool& fresh) {
    const int out = squidsOut(counts);
    const int squids = award(out);
    if (squids == 0 || n_ == 0) return kEnded;
    const Level& l = enter(counts);
    if (const int slot = memo_.find(l.hash, l.count.data(), l.seatsIn.data(), l.runs); slot >= 0)
      return slot;
    if (!canTake(l.count[0], squids)) return kEnded;
    fresh = true;
    return expand(0, out);
  }

  int award(int out) const { return awardAfter(out, config_); }
  bool canTake(int count, int squids) const { return count + squids <= limit_; }

  // The largest holding the cap allows, as a whole number.
  static int mostHeld(double cap) {
    if (!(cap >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (cap >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(std::floor(cap));
  }

  // Counts from 0 to the total are read from tables; others (only outside the
  // model's domain) are worked out.
  bool tabled(int count) const { return static_cast<unsigned>(count) <= tabled_; }
  std::uint64_t code(int count) const {
    return tabled(count) ? codes_[static_cast<std::size_t>(count)] : StateMemo::countCode(count);
  }
  double penalty(int count) const {
    return tabled(count) ? penalties_[static_cast<std::size_t>(count)]
                         : squidPenalty(count, config_);
  }

  Level& level(std::size_t depth) {
    while (levels_.size() <= depth) levels_.push_back(std::make_unique<Level>(n_));
    return *levels_[depth];
  }

  // Level 0 as the state `counts`.
  Level& enter(const SquidCounts& counts) {
    seats_ = counts;
    Level& l = level(0);
    SquidCounts sorted = counts;
    std::sort(sorted.begin(), sorted.end());
    l.runs = 0;
    for (std::size_t q = 0; q < n_; ++q) {
      if (q == 0 || sorted[q] != sorted[q - 1]) {
        l.count[l.runs] = sorted[q];
        l.seatsIn[l.runs] = 0;
        l.lowest[l.runs] = -1;
        ++l.runs;
      }
      ++l.seatsIn[l.runs - 1];
    }
    l.hash = 0;
    for (std::size_t i = 0; i < n_; ++i) {
      const auto run = std::lower_bound(l.count.begin(), l.count.begin() + l.runs, counts[i]);
      const auto r = static_cast<std::size_t>(run - l.count.begin());
      l.runOf[i] = static_cast<int>(r);
      if (l.lowest[r] < 0) l.lowest[r] = static_cast<int>(i);
      l.hash += code(counts[i]);
    }
    return l;
  }

  // Writes into `c` the runs and hash of the state the win `w` reaches, and
  // returns its slot (or -1 when it is not held yet).
  int findChild(const Level& l, const Win& w, int squids, Level& c) const {
    std::size_t to = 0;
    for (std::size_t h = 0; h < l.runs; ++h) {
      if (h != w.run) {
        c.count[to] = l.count[h];
        c.seatsIn[to++] = l.seatsIn[h] + (w.joins && h == w.run + 1 ? 1 : 0);
        continue;
      }
      if (w.stays) {
        c.count[to] = l.count[h];
        c.seatsIn[to++] = l.seatsIn[h] - 1;
      }
      if (!w.joins) {
        c.count[to] = l.count[h] + squids;
        c.seatsIn[to++] = 1;
      }
    }
    c.runs = to;
    const int k = l.count[w.run];
    c.hash = l.hash - code(k) + code(k + squids);
    return memo_.find(c.hash, c.count.data(), c.seatsIn.data(), c.runs);
  }

  // Readies `c`, whose runs findChild wrote, for its expansion: each seat's run
  // and each run's lowest seat, after seat `winner` of `l` has won.
  void enterChild(const Level& l, const Win& w, std::size_t winner, Level& c) const {
    for (std::size_t i = 0; i < n_; ++i)
      c.runOf[i] = static_cast<int>(i == winner ? w.winnerRun
                                                : w.childRun(static_cast<std::size_t>(l.runOf[i])));
    for (std::size_t h = 0; h < l.runs; ++h) {
      if (h != w.run) {
        c.lowest[w.childRun(h)] = l.lowest[h];
      } else if (w.stays) {
        auto lowest = static_cast<std::size_t>(l.lowest[h]);
        if (lowest == winner)  // the next seat of the run
          do ++lowest;
          while (static_cast<std::size_t>(l.runOf[lowest]) != h);
        c.lowest[h] = static_cast<int>(lowest);
      }
    }
    const int held = c.lowest[w.winnerRun];
    const int seat = static_cast<int>(winner);
    c.lowest[w.winnerRun] = w.joins ? std::min(held, seat) : seat;
  }

  // The seats without a squid in `l`, and each seat's pool before it, for its
  // first child whose game has ended.
  std::size_t readyPayers(Level& l) const {
    std::size_t zeros = 0;
    double pool = 0.0;
    for (std::size_t i = 0; i < n_; ++i) {
      l.poolBefore[i] = pool;
      if (seats_[i] > 0) pool += penalty(seats_[i]);
      if (seats_[i] == 0) l.zeroSeats[zeros++] = static_cast<int>(i);
    }
    return zeros;
  }

  // What the payers pay once seat j, holding k, has taken `squids` and the game
  // has ended: every holder's penalty, summed in seat order.
  double poolAfter(const Level& l, std::size_t j, int k, int squids) const {
    double pool = l.poolBefore[j];
    if (k + squids > 0) pool += penalty(k + squids);
    const int* seats = seats_.data();
    for (std::size_t i = j + 1; i < n_; ++i)
      if (seats[i] > 0) pool += penalty(seats[i]);
    return pool;
  }

  // The shares of the child the win `w` reaches, and its expected payers: from
  // its row when it is held, else from its settlement (whose payers' entry is
  // filled per winner).
  double fillShare(const Level& l, const Win& w, int squids, int slot, std::size_t childRuns,
                   double winners, double* share) {
    const std::size_t runs = l.runs;
    const int k = l.count[w.run];
    if (slot >= 0) {
      const double* row = memo_.row(slot);
      for (std::size_t h = 0; h <= w.run; ++h) share[h] = row[h] / winners;
      for (std::size_t h = w.run + 1; h < runs; ++h) share[h] = row[h + w.shift] / winners;
      share[runs] = row[w.winnerRun] / winners;
      return row[childRuns];
    }
    int payers = 0;
    for (std::size_t h = 0; h < runs; ++h)
      if (l.count[h] == 0) payers = l.seatsIn[h] - (k == 0 ? 1 : 0);
    for (std::size_t h = 0; h < runs; ++h)
      if (l.count[h] != 0) share[h] = penalty(l.count[h]) * payers / winners;
    share[runs] = penalty(k + squids) * payers / winners;
    return payers;
  }

  // Expands the state at level `depth` (held in seats_ and that level's runs),
  // leaving each seat's equity in the level's sum; stores it and returns its slot.
  int expand(std::size_t depth, int out) {
    Level& l = level(depth);
    Level& next = level(depth + 1);
    const std::size_t n = n_;
    const std::size_t runs = l.runs;
    l.fit(n);
    const int* seats = seats_.data();
    const int* runOf = l.runOf.data();
    double* sum = l.sum.data();
    int* child = l.child.data();
    const int squids = award(out);
    const bool childrenEnd = out + squids >= config_.totalSquids;
    int eligible = 0;  // the runs are ascending: those that can take the award are a prefix
    for (std::size_t h = 0; h < runs && canTake(l.count[h], squids); ++h) eligible += l.seatsIn[h];
    const auto winners = static_cast<double>(eligible);
    std::size_t zeros = SIZE_MAX;  // not counted until a child has ended
    double losers = 0.0;
    std::fill(sum, sum + n, 0.0);
    std::fill(child, child + runs, kUnresolved);

    for (std::size_t j = 0; j < n; ++j) {
      const int k = seats[j];
      if (!canTake(k, squids)) continue;
      const auto r = static_cast<std::size_t>(runOf[j]);
      double* share = &l.share[r * (runs + 1)];
      double* term = &l.terms[r * n];
      bool fresh = false;
      if (child[r] == kUnresolved) {
        const Win w(l, r, squids);
        int slot = kEnded;
        if (!childrenEnd) {
          slot = findChild(l, w, squids, next);
          if (slot < 0 && canTake(next.count[0], 1)) {
            enterChild(l, w, j, next);
            seats_[j] += squids;
            slot = expand(depth + 1, out + squids);
            seats_[j] -= squids;
            fresh = true;
          }
          if (slot < 0) slot = kEnded;  // nobody can take the next squid
        }
        child[r] = slot;
        l.loserShare[r] = fillShare(l, w, squids, slot, next.runs, winners, share) / winners;
        for (std::size_t i = 0; i < n; ++i) term[i] = share[runOf[i]];
      }
      losers += l.loserShare[r];
      if (fresh) {
        const double* after = next.sum.data();
        for (std::size_t i = 0; i < n; ++i) sum[i] += after[i] / winners;
        continue;
      }
      if (child[r] == kEnded) {
        if (zeros == SIZE_MAX) zeros = readyPayers(l);
        const double paid = -poolAfter(l, j, k, squids) / winners;
        for (std::size_t z = 0; z < zeros; ++z) term[l.zeroSeats[z]] = paid;
      }
      // The winner's own term in place of its run's, for one pass over the seats.
      const double kept = term[j];
      term[j] = share[runs];
      for (std::size_t i = 0; i < n; ++i) sum[i] += term[i];
      term[j] = kept;
    }

    const int slot = memo_.insert(l.hash, l.count.data(), l.seatsIn.data(), runs);
    double* row = memo_.row(slot);
    for (std::size_t h = 0; h < runs; ++h) row[h] = sum[l.lowest[h]];
    row[runs] = losers;
    return slot;
  }

  const ProgressiveConfig& config_;
  StateMemo& memo_;
  std::size_t n_;
  int limit_;
  unsigned tabled_;
  std::vector<std::uint64_t> codes_;  // countCode of the counts a walk meets
  std::vector<double> penalties_;     // squidPenalty of the counts a walk meets
  std::vector<int> seats_;            // the state being walked, in seat order
  std::vector<std::unique_ptr<Level>> levels_;
};

// The equities after each possible winner of the next pot, as the average
// antes and the matrix ask for them. A state met for the first time gives its
// values as computed and every later call the stored ones, so only values that
// a repeated call would give again are kept.
class NextPot {
 public:
  NextPot(const SquidCounts& counts, const ProgressiveConfig& config)
      : counts_(counts),
        config_(config),
        walk_(config, counts.size()),
        award_(squidsNextHand(counts, config)),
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
    return counts_[static_cast<std::size_t>(j)] + award_ <= config_.maxSquidsPerPlayer;
  }

  const SquidCounts& counts_;
  const ProgressiveConfig& config_;
  Recursion walk_;
  int award_;
  std::vector<std::vector<double>> after_;  // by winning seat; the last: nobody
  std::vector<bool> kept_;
};

std::vector<double> averageAntes(NextPot& next, std::size_t seats) {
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
  return awardAfter(squidsOut(counts), config);
}

std::vector<double> progressiveEquity(const SquidCounts& counts, const ProgressiveConfig& config) {
  std::vector<double> equity;
  Recursion(config, counts.size()).equity(counts, equity);
  return equity;
}

double equityIfWinsNext(const SquidCounts& counts, int seat, const ProgressiveConfig& config) {
  return NextPot(counts, config).ifWins(seat);
}

double equityIfOtherWinsNext(const SquidCounts& counts, int seat, const ProgressiveConfig& config) {
  return NextPot(counts, config).ifOtherWins(seat);
}

std::vector<double> progressiveAverageAntes(const SquidCounts& counts,
                                            const ProgressiveConfig& config) {
  NextPot next(counts, config);
  return averageAntes(next, counts.size());
}

HeadsUpMatrix progressiveHeadsUpMatrix(const SquidCounts& counts, const ProgressiveConfig& config) {
  const std::size_t n = counts.size();
  NextPot next(counts, config);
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
  return Recursion(config, counts.size()).losers(counts);
}

std::vector<ProgressiveResult> computeProgressiveResults(const ProgressivePlayers& players,
                                                         const ProgressiveConfig& config) {
  SquidCounts counts;
  counts.reserve(players.size());
  for (const auto& p : players) counts.push_back(p.squidCount);
  NextPot next(counts, config);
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

void clearProgressiveCaches() {
  for (auto& [rules, memo] : memos) {
    memo.clear();
    spareMemos.push_back(std::move(memo));
  }
  memos.clear();
}

ProgressiveCacheSizes progressiveCacheSizes() {
  ProgressiveCacheSizes sizes;
  for (const auto& [rules, memo] : memos) sizes.equity += memo.size();
  sizes.expectedLosers = sizes.equity;  // every stored state holds both values
  return sizes;
}

}  // namespace corvantis
