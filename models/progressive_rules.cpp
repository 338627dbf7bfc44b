#include "progressive_rules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvantis {
namespace {

// The largest whole holding a cap allows, so that the cap is one integer
// comparison in the walk; +inf (no cap) allows any holding.
int mostHeld(double cap) {
  if (!(cap >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (cap >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(std::floor(cap));
}

}  // namespace

int squidsOut(const SquidCounts& counts) {
  int out = 0;
  for (int k : counts) out += k;
  return out;
}

int seatsWithout(const SquidCounts& counts) {
  return static_cast<int>(std::count(counts.begin(), counts.end(), 0));
}

double holdingMultiplier(int k, const std::vector<double>& multipliers) {
  if (multipliers.empty()) return 1.0;
  const int last = static_cast<int>(multipliers.size());
  return multipliers[static_cast<std::size_t>(std::clamp(k, 1, last) - 1)];
}

// The multiplier applies to the whole holding: with multipliers 1,1,2 a holder
// of three squids collects 3 x 2 squid values, not (1 + 1 + 2).
double holdingPenalty(int count, const ProgressiveConfig& config) {
  if (config.penaltyFormat == PenaltyFormat::linear || count == 0) return count * config.squidValue;
  return count * holdingMultiplier(count, config.multipliers) * config.squidValue;
}

int nextAward(int out, const ProgressiveConfig& config) {
  const int remaining = config.totalSquids - out;
  if (remaining <= 0) return 0;
  if (out > 0) return 1;
  // A first-hand award of nothing would leave the game where it is forever;
  // clamping it to 0 makes it end instead.
  return std::max(0, std::min(config.firstHandSquids, remaining));
}

unsigned highestCount(const ProgressiveConfig& config) {
  return static_cast<unsigned>(std::clamp(config.totalSquids, 0, 1 << 16));
}

ProgressiveRules::ProgressiveRules(const ProgressiveConfig& config)
    : config_(config),
      mostHeld_(mostHeld(config.maxSquidsPerPlayer)),
      highest_(highestCount(config)) {
  penalties_.reserve(highest_ + 1);
  for (unsigned k = 0; k <= highest_; ++k)
    penalties_.push_back(holdingPenalty(static_cast<int>(k), config));
}

std::vector<double> ProgressiveRules::settle(const SquidCounts& counts) const {
  const int payers = seatsWithout(counts);
  double pool = 0.0;
  for (int k : counts) pool = pooled(pool, k);
  std::vector<double> payoff;
  payoff.reserve(counts.size());
  for (int k : counts) payoff.push_back(k == 0 ? -pool : collects(k, payers));
  return payoff;
}

}  // namespace corvantis
