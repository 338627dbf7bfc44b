// The progressive recursion written the plain way, to check the model against:
// vectors copied for every state, memos in ordered maps keyed on the sorted
// counts, every sum in seat order with each term divided before it is added.
// Slow, but each step can be read against the rules of the game.
//
// Every penalty is linear in the squid value, so the recursion runs in squid
// values (the value taken as 1) and each equity it hands out is that times the
// value; the antes and the matrix are differences of such equities.
#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "progressive.hpp"

namespace corvantis::reference {

class ProgressiveRecursion {
 public:
  explicit ProgressiveRecursion(ProgressiveConfig config)
      : value_(config.squidValue), config_(std::move(config)) {
    config_.squidValue = 1;
  }

  std::vector<double> equity(const SquidCounts& c) {
    std::vector<double> e = inSquidValues(c);
    for (double& x : e) x *= value_;
    return e;
  }

  double equityIfWinsNext(const SquidCounts& c, int i) {
    const int a = squidsNextHand(c, config_);
    const auto seat = static_cast<std::size_t>(i);
    // A seat the award would push past the cap cannot win, so the state stays as it is.
    if (c[seat] + a > config_.maxSquidsPerPlayer) return equity(c)[seat];
    return equity(withAward(c, i, a))[seat];
  }

  double equityIfOtherWinsNext(const SquidCounts& c, int i) {
    const int a = squidsNextHand(c, config_);
    const auto seat = static_cast<std::size_t>(i);
    const std::vector<int> others = eligible(c, a, i);
    // An ended game leaves every state as it is: its equity itself, not an
    // average of copies of it.
    if (a == 0 || others.empty()) return equity(c)[seat];
    double sum = 0.0;
    for (int j : others) sum += equity(withAward(c, j, a))[seat];
    // Here the division comes once, after the sum, unlike in equity; moving it could change the
    // last bits.
    return sum / static_cast<double>(others.size());
  }

  // For counts 1 0 0 as above, P1 has 10/3 after winning and 1 otherwise, an ante of 7/3.
  std::vector<double> averageAntes(const SquidCounts& c) {
    std::vector<double> antes;
    for (int i = 0; i < static_cast<int>(c.size()); ++i)
      antes.push_back(equityIfWinsNext(c, i) - equityIfOtherWinsNext(c, i));
    return antes;
  }

  HeadsUpMatrix headsUpMatrix(const SquidCounts& c) {
    const int a = squidsNextHand(c, config_);
    const std::size_t n = c.size();
    HeadsUpMatrix m(n, std::vector<double>(n, 0.0));
    for (std::size_t r = 0; r < n; ++r)
      for (std::size_t j = 0; j < n; ++j) {
        if (r == j) continue;
        // Both equities are seat r's: first with r winning, then with j winning. A capped winner
        // leaves the counts unchanged.
        const double w = equity(
            c[r] + a <= config_.maxSquidsPerPlayer ? withAward(c, static_cast<int>(r), a) : c)[r];
        const double x = equity(
            c[j] + a <= config_.maxSquidsPerPlayer ? withAward(c, static_cast<int>(j), a) : c)[r];
        m[r][j] = w - x;
      }
    return m;
  }

  double expectedLosers(const SquidCounts& c) {
    if (remaining(c) <= 0) return payers(c);
    const SquidCounts key = sorted(c);
    if (const auto hit = loserMemo_.find(key); hit != loserMemo_.end()) return hit->second;
    const int a = squidsNextHand(c, config_);
    const std::vector<int> winners = eligible(c, a, -1);
    if (winners.empty()) return payers(c);
    double h = 0.0;
    // With counts 1 1 0 and one squid left, this adds 1/3, 1/3 and 0.
    for (int j : winners)
      h += expectedLosers(withAward(c, j, a)) / static_cast<double>(winners.size());
    loserMemo_[key] = h;
    return h;
  }

 private:
  std::vector<double> inSquidValues(const SquidCounts& c) {
    if (remaining(c) <= 0) return finalSettlement(c, config_);
    const SquidCounts key = sorted(c);
    if (const auto hit = equityMemo_.find(key); hit != equityMemo_.end()) {
      std::vector<double> stored;
      for (int k : c) stored.push_back(hit->second.at(k));
      return stored;
    }
    const int a = squidsNextHand(c, config_);
    const std::vector<int> winners = eligible(c, a, -1);
    if (winners.empty()) return finalSettlement(c, config_);
    std::vector<double> h(c.size(), 0.0);
    for (int j : winners) {
      const std::vector<double> e = inSquidValues(withAward(c, j, a));
      for (std::size_t i = 0; i < c.size(); ++i) h[i] += e[i] / static_cast<double>(winners.size());
    }
    std::map<int, double>& byCount = equityMemo_[key];
    for (std::size_t i = 0; i < c.size(); ++i) byCount.emplace(c[i], h[i]);  // lowest seat first
    return h;
  }

  // Negative when more squids are out than the total, hence the callers' tests for <= 0.
  int remaining(const SquidCounts& c) const {
    int out = 0;
    for (int k : c) out += k;
    return config_.totalSquids - out;
  }

  // Passing -1 as except leaves no seat out. Ascending order fixes the order of the sums.
  std::vector<int> eligible(const SquidCounts& c, int a, int except) const {
    std::vector<int> seats;
    for (int j = 0; j < static_cast<int>(c.size()); ++j)
      if (j != except && c[static_cast<std::size_t>(j)] + a <= config_.maxSquidsPerPlayer)
        seats.push_back(j);
    return seats;
  }

  static SquidCounts withAward(SquidCounts c, int j, int a) {
    c[static_cast<std::size_t>(j)] += a;
    return c;
  }

  static SquidCounts sorted(SquidCounts c) {
    std::sort(c.begin(), c.end());
    return c;
  }

  static double payers(const SquidCounts& c) {
    return static_cast<double>(std::count(c.begin(), c.end(), 0));
  }

  double value_;
  ProgressiveConfig config_;  // with a squid value of 1
  std::map<SquidCounts, std::map<int, double>> equityMemo_;
  std::map<SquidCounts, double> loserMemo_;
};

}  // namespace corvantis::reference
