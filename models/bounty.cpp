#include "bounty.hpp"

#include <algorithm>
#include <cstddef>

namespace corvantis {
namespace {

// Every value divides by n - 1: a single player has nobody to collect from.
bool hasGame(const BountyConfig& config) { return config.numPlayers >= 2; }

// M, the streak at which the model stops: a holder on it or beyond has nothing
// left to collect. A run is at least one pot long, so listed streaks below 1
// never shorten the model below one step.
int streakCap(const BountyPayouts& payouts) {
  return std::max(longestPayoutStreak(payouts), 1) + 1;
}

// The holder of the button: the first player on a streak.
BountyPlayers::const_iterator findHolder(const BountyPlayers& players) {
  return std::find_if(players.begin(), players.end(),
                      [](const BountyPlayer& p) { return p.consecutiveWins > 0; });
}

// Where the next pot can take the game, seen from the current button state.
struct NextPot {
  double n = 0;
  std::vector<double> V;
  std::size_t holder = 0;  // position of the holder; meaningless while C is 0
  int C = 0;               // the holder's streak, 0 while nobody holds the button
  double bountyNext = 0;   // B(k') for k', the holder's streak after winning, capped at M
  double valueNext = 0;    // V[k']

  // The winner's value right after winning.
  double ifWins(bool isHolder) const { return isHolder ? bountyNext * (n - 1) + valueNext : V[1]; }
  // A loser's value right after the pot: they pay the bounty and face the
  // holder on k' if the holder won, otherwise they face a fresh holder.
  double ifBeatenBy(bool byHolder) const {
    return byHolder ? -bountyNext + (-valueNext / (n - 1)) : -V[1] / (n - 1);
  }
};

NextPot nextPot(const BountyPlayers& players, const BountyConfig& config) {
  NextPot pot;
  pot.n = config.numPlayers;
  pot.V = streakValues(config);
  const auto holder = findHolder(players);
  if (holder != players.end()) {
    pot.holder = static_cast<std::size_t>(holder - players.begin());
    pot.C = holder->consecutiveWins;
  }
  const int kNext = std::min(pot.C + 1, streakCap(config.payouts));
  pot.bountyNext = bountyPayoutFor(kNext, config.payouts);
  pot.valueNext = pot.V[static_cast<std::size_t>(kNext)];
  return pot;
}

// V's entry for a holder's streak; beyond the cap a holder is worth what the
// cap is worth.
double valueOnStreak(const std::vector<double>& V, int k) {
  return V[std::min(static_cast<std::size_t>(k), V.size() - 1)];
}

}  // namespace

BountyPlayers createBountyPlayers(int n) {
  BountyPlayers players;
  for (int i = 0; i < n; ++i) players.push_back({i, seatName(i), 0});
  return players;
}

int longestPayoutStreak(const BountyPayouts& payouts) {
  if (payouts.empty()) return 3;
  int longest = payouts.front().streak;
  for (const auto& payout : payouts) longest = std::max(longest, payout.streak);
  return longest;
}

double bountyPayoutFor(int streak, const BountyPayouts& payouts) {
  for (const auto& payout : payouts)
    if (payout.streak == streak) return payout.perPlayer;
  return 0.0;
}

double streakWinProbability(int k, const BountyConfig& config) {
  if (config.streakWinProbs) {
    const auto entry = config.streakWinProbs->find(k);
    if (entry != config.streakWinProbs->end()) return entry->second;
  }
  return 1.0 / config.numPlayers;
}

std::vector<double> streakValues(const BountyConfig& config) {
  const int M = streakCap(config.payouts);
  const auto size = static_cast<std::size_t>(M) + 1;
  std::vector<double> V(size, 0.0);
  if (!hasGame(config)) return V;

  // Each V[k] is a[k] * V[1] + b[k]. Balance over the next pot: the holder wins
  // with p(k), collects B(k + 1) from the n - 1 others and moves to streak
  // k + 1; otherwise they face a fresh holder and are worth -V[1]/(n - 1). On
  // the cap nothing is left to collect, so V[M] = -V[1]/(n - 1).
  const double n = config.numPlayers;
  std::vector<double> a(size, 0.0);
  std::vector<double> b(size, 0.0);
  a[size - 1] = -1.0 / (n - 1);
  for (int k = M - 1; k >= 1; --k) {
    const auto i = static_cast<std::size_t>(k);
    const double p = streakWinProbability(k, config);
    a[i] = p * a[i + 1] - (1 - p) / (n - 1);
    b[i] = p * (bountyPayoutFor(k + 1, config.payouts) * (n - 1) + b[i + 1]);
  }
  const double V1 = b[1] / (1 - a[1]);
  for (std::size_t k = 1; k < size; ++k) V[k] = a[k] * V1 + b[k];
  return V;
}

std::vector<double> bountyEffectiveAntes(const BountyPlayers& players, const BountyConfig& config) {
  std::vector<double> antes(players.size(), 0.0);
  if (!hasGame(config)) return antes;
  const NextPot pot = nextPot(players, config);
  const double n = pot.n;
  const std::vector<double>& V = pot.V;
  if (pot.C == 0) {
    // The winner takes the button; every loser faces a fresh holder.
    for (double& ante : antes) ante = V[1] * n / (n - 1);
    return antes;
  }

  const double p = streakWinProbability(pot.C, config);
  const double q = (1 - p) / (n - 1);
  // A non-holder's expected value given that somebody else wins the pot: the
  // holder with weight p, each of the other n - 2 non-holders with weight q.
  const double D = p + (n - 2) * q;
  const double H = pot.ifBeatenBy(true);
  const double O = pot.ifBeatenBy(false);
  // With two players and a holder who never wins, the only other winner there
  // could be is still the holder.
  const double W = D == 0 ? H : p / D * H + (n - 2) * q / D * O;
  for (std::size_t i = 0; i < players.size(); ++i)
    antes[i] = players[i].consecutiveWins > 0 ? pot.ifWins(true) - O : V[1] - W;
  return antes;
}

HeadsUpMatrix bountyHeadsUpMatrix(const BountyPlayers& players, const BountyConfig& config) {
  HeadsUpMatrix matrix(players.size(), std::vector<double>(players.size(), 0.0));
  if (!hasGame(config)) return matrix;
  const NextPot pot = nextPot(players, config);
  for (std::size_t r = 0; r < players.size(); ++r)
    for (std::size_t c = 0; c < players.size(); ++c)
      if (r != c) {
        const bool rHolds = pot.C > 0 && r == pot.holder;
        const bool cHolds = pot.C > 0 && c == pot.holder;
        matrix[r][c] = pot.ifWins(rHolds) - pot.ifBeatenBy(cHolds);
      }
  return matrix;
}

std::vector<BountyResult> computeBountyResults(const BountyPlayers& players,
                                               const BountyConfig& config) {
  const std::vector<double> V = streakValues(config);
  const std::vector<double> antes = bountyEffectiveAntes(players, config);
  const auto holder = findHolder(players);
  // Exactly 0 while nobody holds the button; otherwise each non-holder carries
  // an equal share of the holder's value, with the opposite sign.
  double nonHolderEquity = 0.0;
  if (holder != players.end() && hasGame(config))
    nonHolderEquity = -valueOnStreak(V, holder->consecutiveWins) / (config.numPlayers - 1.0);

  std::vector<BountyResult> results;
  results.reserve(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    const auto& player = players[i];
    const double equity =
        player.consecutiveWins > 0 ? valueOnStreak(V, player.consecutiveWins) : nonHolderEquity;
    results.push_back({player.id, player.name, player.consecutiveWins, equity, antes[i]});
  }
  return results;
}

}  // namespace corvantis
