#include "progressive_walk.hpp"

#include <algorithm>

#include "progressive_memo.hpp"

namespace corvantis {
namespace {

constexpr int kUnresolved = -2;
constexpr int kEnded = -1;  // a state where the game is over: scored as it stands, never stored

ProgressiveConfig inSquidValues(ProgressiveConfig config) {
  config.squidValue = 1;
  return config;
}

}  // namespace

// One level of the recursion: a state being expanded. Its counts in ascending
// order are cut into runs of equal counts. Seats in one run are alike: a win by
// any of them reaches the same state, up to which seat holds what, so the memo
// keeps one value per run and the walk looks each child up once per run.
struct ProgressiveWalk::Level {
  // Where a win by a seat of a run leads: the child's memo slot (or kEnded, or
  // kUnresolved until the first such win), and its expected payers, divided.
  struct Child {
    int slot;
    double loserShare;
  };

  explicit Level(std::size_t seats)
      : runs(seats),
        lowest(seats),
        runOf(seats),
        child(seats),
        sum(seats),
        poolBefore(seats),
        zeroSeats(seats) {}

  // Room for the per-run tables of this many runs; they only ever grow.
  void fit(std::size_t seats) {
    if (share.size() >= runCount * (runCount + 1)) return;
    share.resize(runCount * (runCount + 1));
    terms.resize(runCount * seats);
  }

  // The state.
  std::size_t runCount = 0;
  std::uint64_t hash = 0;            // of the multiset of counts
  std::vector<StateMemo::Run> runs;  // its key: the runs, ascending by count
  std::vector<int> lowest;           // per run: its lowest-numbered seat
  std::vector<int> runOf;            // per seat: its run

  // Its expansion.
  std::vector<Child> child;        // per run
  std::vector<double> sum;         // per seat: the equity being summed
  std::vector<double> poolBefore;  // per seat: the penalties of the holders before it
  std::vector<int> zeroSeats;      // the seats without a squid, once an ended child needs them
  std::vector<double> share;       // per run: runCount + 1 equity terms, divided (see expand)
  std::vector<double> terms;       // per run: each seat's term, spread from `share`
};

// How the runs change when a seat of run `run` takes `squids`: the run loses
// the seat (and goes if it was its only one), and the raised count joins the
// next run if that run holds it, or forms a run of its own just above.
struct ProgressiveWalk::Win {
  std::size_t run;
  bool stays;             // the run keeps other seats
  bool joins;             // the raised count is held already: the winner joins that run
  std::size_t winnerRun;  // the winner's run in the child
  std::ptrdiff_t shift;   // added to the runs above `run`: -1, 0 or 1

  Win(const Level& l, std::size_t r, int squids)
      : run(r),
        stays(l.runs[r].seats > 1),
        joins(r + 1 < l.runCount && l.runs[r + 1].count == l.runs[r].count + squids),
        winnerRun(stays ? r + 1 : r),
        shift(stays ? (joins ? 0 : 1) : (joins ? -1 : 0)) {}

  // The child's run of the seats of parent run h (other than the winner).
  std::size_t childRun(std::size_t h) const {
    return h > run ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(h) + shift) : h;
  }
};

ProgressiveWalk::ProgressiveWalk(const ProgressiveConfig& config, std::size_t seats)
    : unit_(inSquidValues(config)),
      squidValue_(config.squidValue),
      rules_(unit_),
      memo_(progressiveMemoFor(unit_, seats)),
      n_(seats),
      highest_(highestCount(config)) {
  for (unsigned k = 0; k <= highest_; ++k)
    codes_.push_back(StateMemo::countCode(static_cast<int>(k)));
}

ProgressiveWalk::~ProgressiveWalk() = default;

bool ProgressiveWalk::equity(const SquidCounts& counts, std::vector<double>& equity) {
  bool fresh = false;
  const int slot = reach(counts, fresh);
  if (slot == kEnded) {
    equity = rules_.settle(counts);
  } else if (fresh) {
    equity = level(0).sum;
  } else {
    const Level& l = level(0);
    const double* row = memo_.row(slot);
    equity.resize(n_);
    for (std::size_t i = 0; i < n_; ++i) equity[i] = row[l.runOf[i]];
  }
  for (double& e : equity) e *= squidValue_;
  return fresh;
}

double ProgressiveWalk::losers(const SquidCounts& counts) {
  bool fresh = false;
  const int slot = reach(counts, fresh);
  return slot == kEnded ? seatsWithout(counts) : memo_.row(slot)[level(0).runCount];
}

// The slot of the state `counts`, expanding it if the memo does not hold it;
// kEnded when its game is over.
int ProgressiveWalk::reach(const SquidCounts& counts, bool& fresh) {
  const int out = squidsOut(counts);
  const int squids = rules_.award(out);
  if (squids == 0 || n_ == 0) return kEnded;
  const Level& l = enter(counts);
  if (const int slot = memo_.find(l.hash, l.runs.data(), l.runCount); slot >= 0) return slot;
  if (!rules_.mayTake(l.runs[0].count, squids)) return kEnded;
  fresh = true;
  return expand(0, out);
}

// Counts a game reaches are read from a table; others (only outside the
// model's domain) are worked out.
std::uint64_t ProgressiveWalk::code(int count) const {
  const auto k = static_cast<unsigned>(count);  // a negative count falls outside
  return k <= highest_ ? codes_[k] : StateMemo::countCode(count);
}

ProgressiveWalk::Level& ProgressiveWalk::level(std::size_t depth) {
  while (levels_.size() <= depth) levels_.push_back(std::make_unique<Level>(n_));
  return *levels_[depth];
}

// Level 0 as the state `counts`.
ProgressiveWalk::Level& ProgressiveWalk::enter(const SquidCounts& counts) {
  seats_ = counts;
  Level& l = level(0);
  SquidCounts sorted = counts;
  std::sort(sorted.begin(), sorted.end());
  l.runCount = 0;
  for (std::size_t q = 0; q < n_; ++q) {
    if (q == 0 || sorted[q] != sorted[q - 1]) {
      l.runs[l.runCount] = {sorted[q], 0};
      l.lowest[l.runCount] = -1;
      ++l.runCount;
    }
    ++l.runs[l.runCount - 1].seats;
  }
  l.hash = 0;
  const auto first = l.runs.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(l.runCount);
  for (std::size_t i = 0; i < n_; ++i) {
    const auto run = std::lower_bound(first, last, counts[i],
                                      [](const StateMemo::Run& r, int k) { return r.count < k; });
    const auto r = static_cast<std::size_t>(run - first);
    l.runOf[i] = static_cast<int>(r);
    if (l.lowest[r] < 0) l.lowest[r] = static_cast<int>(i);
    l.hash += code(counts[i]);
  }
  return l;
}

// Writes into `c` the runs and hash of the state the win `w` reaches, and
// returns its slot (or -1 when it is not held yet).
int ProgressiveWalk::findChild(const Level& l, const Win& w, int squids, Level& c) const {
  std::size_t to = 0;
  for (std::size_t h = 0; h < l.runCount; ++h) {
    const StateMemo::Run run = l.runs[h];
    if (h != w.run) {
      c.runs[to++] = {run.count, run.seats + (w.joins && h == w.run + 1 ? 1 : 0)};
      continue;
    }
    if (w.stays) c.runs[to++] = {run.count, run.seats - 1};
    if (!w.joins) c.runs[to++] = {run.count + squids, 1};
  }
  c.runCount = to;
  const int k = l.runs[w.run].count;
  c.hash = l.hash - code(k) + code(k + squids);
  return memo_.find(c.hash, c.runs.data(), c.runCount);
}

// Readies `c`, whose runs findChild wrote, for its expansion: each seat's run
// and each run's lowest seat, after seat `winner` of `l` has won.
void ProgressiveWalk::enterChild(const Level& l, const Win& w, std::size_t winner, Level& c) const {
  for (std::size_t i = 0; i < n_; ++i)
    c.runOf[i] = static_cast<int>(i == winner ? w.winnerRun
                                              : w.childRun(static_cast<std::size_t>(l.runOf[i])));
  for (std::size_t h = 0; h < l.runCount; ++h) {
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
std::size_t ProgressiveWalk::readyPayers(Level& l) const {
  std::size_t zeros = 0;
  double pool = 0.0;
  for (std::size_t i = 0; i < n_; ++i) {
    l.poolBefore[i] = pool;
    pool = rules_.pooled(pool, seats_[i]);
    if (seats_[i] == 0) l.zeroSeats[zeros++] = static_cast<int>(i);
  }
  return zeros;
}

// What the payers pay once seat j, holding k, has taken `squids` and the game
// has ended: every holder's penalty, summed in seat order.
double ProgressiveWalk::poolAfter(const Level& l, std::size_t j, int k, int squids) const {
  double pool = rules_.pooled(l.poolBefore[j], k + squids);
  const int* seats = seats_.data();
  for (std::size_t i = j + 1; i < n_; ++i) pool = rules_.pooled(pool, seats[i]);
  return pool;
}

// The shares of the child the win `w` reaches, and its expected payers: from
// its row when it is held, else from its settlement (whose payers' entry is
// filled per winner).
double ProgressiveWalk::fillShare(const Level& l, const Win& w, int squids, int slot,
                                  std::size_t childRuns, double winners, double* share) {
  const std::size_t runs = l.runCount;
  const int k = l.runs[w.run].count;
  if (slot >= 0) {
    const double* row = memo_.row(slot);
    for (std::size_t h = 0; h <= w.run; ++h) share[h] = row[h] / winners;
    for (std::size_t h = w.run + 1; h < runs; ++h) share[h] = row[w.childRun(h)] / winners;
    share[runs] = row[w.winnerRun] / winners;
    return row[childRuns];
  }
  int payers = 0;
  for (std::size_t h = 0; h < runs; ++h)
    if (l.runs[h].count == 0) payers = l.runs[h].seats - (k == 0 ? 1 : 0);
  for (std::size_t h = 0; h < runs; ++h)
    if (l.runs[h].count != 0) share[h] = rules_.collects(l.runs[h].count, payers) / winners;
  share[runs] = rules_.collects(k + squids, payers) / winners;
  return payers;
}

// Expands the state at level `depth` (held in seats_ and that level's runs),
// leaving each seat's equity in the level's sum; stores it and returns its slot.
//
// Seats of one run reach the same child, so each term is divided once per run:
// share[run r][run h] is the child's equity at a seat of run h divided by the
// number of winners, share[r][runCount] the same at the winner. Only an ended
// child's payers' entry depends on which seat of the run won (the pool is
// summed in seat order), so it is written again for each winner. A child's
// runs, its hash and, when it is expanded, each seat's run follow from its
// parent's without sorting.
int ProgressiveWalk::expand(std::size_t depth, int out) {
  Level& l = level(depth);
  Level& next = level(depth + 1);
  const std::size_t n = n_;
  const std::size_t runs = l.runCount;
  l.fit(n);
  const int* seats = seats_.data();
  const int* runOf = l.runOf.data();
  double* sum = l.sum.data();
  Level::Child* child = l.child.data();
  const int squids = rules_.award(out);
  const int childSquids = rules_.award(out + squids);  // what the pot after this one hands out
  const bool childrenEnd = childSquids == 0;
  int eligible = 0;  // the runs are ascending: those that can take the award are a prefix
  for (std::size_t h = 0; h < runs && rules_.mayTake(l.runs[h].count, squids); ++h)
    eligible += l.runs[h].seats;
  const auto winners = static_cast<double>(eligible);
  std::size_t zeros = SIZE_MAX;  // not counted until a child has ended
  double losers = 0.0;
  std::fill(sum, sum + n, 0.0);
  for (std::size_t h = 0; h < runs; ++h) child[h].slot = kUnresolved;

  for (std::size_t j = 0; j < n; ++j) {
    const int k = seats[j];
    if (!rules_.mayTake(k, squids)) continue;
    const auto r = static_cast<std::size_t>(runOf[j]);
    double* share = &l.share[r * (runs + 1)];
    double* term = &l.terms[r * n];
    bool fresh = false;
    if (child[r].slot == kUnresolved) {
      const Win w(l, r, squids);
      int slot = kEnded;
      if (!childrenEnd) {
        slot = findChild(l, w, squids, next);
        if (slot < 0 && rules_.mayTake(next.runs[0].count, childSquids)) {
          enterChild(l, w, j, next);
          seats_[j] += squids;
          slot = expand(depth + 1, out + squids);
          seats_[j] -= squids;
          fresh = true;
        }
        if (slot < 0) slot = kEnded;  // nobody can take the next squid
      }
      child[r].slot = slot;
      child[r].loserShare = fillShare(l, w, squids, slot, next.runCount, winners, share) / winners;
      for (std::size_t i = 0; i < n; ++i) term[i] = share[runOf[i]];
    }
    losers += child[r].loserShare;
    if (fresh) {
      const double* after = next.sum.data();
      for (std::size_t i = 0; i < n; ++i) sum[i] += after[i] / winners;
      continue;
    }
    if (child[r].slot == kEnded) {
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

  const int slot = memo_.insert(l.hash, l.runs.data(), runs);
  double* row = memo_.row(slot);
  for (std::size_t h = 0; h < runs; ++h) row[h] = sum[l.lowest[h]];
  row[runs] = losers;
  return slot;
}

}  // namespace corvantis
