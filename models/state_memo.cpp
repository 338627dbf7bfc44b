/*
 * Appends states to flat arrays and indexes them by hash. Growth rebuilds only the buckets, so
 * slot numbers hold until clear. At most half the buckets are taken, so a probe always meets a
 * free one and stops.
 */
#include "state_memo.hpp"

#include <algorithm>

namespace corvantis {
namespace {
constexpr unsigned kInitialBits = 6;
}

StateMemo::StateMemo()
    : keyAt_{0}, buckets_(std::size_t{1} << kInitialBits, -1), shift_(64 - kInitialBits) {}

std::uint64_t StateMemo::countCode(int count) {
  // The splitmix64 finaliser: codes of nearby counts share no bit pattern, so
  // sums of a few of them spread over the whole table.
  std::uint64_t z =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(count)) + 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

int StateMemo::insert(std::uint64_t hash, const Run* runs, std::size_t length) {
  // Counts the state about to be added: with 64 buckets, the 33rd insert doubles them.
  if (2 * (size() + 1) > buckets_.size()) grow();
  const int slot = static_cast<int>(size());
  hashes_.push_back(hash);
  keys_.insert(keys_.end(), runs, runs + length);
  keyAt_.push_back(keys_.size());
  // This may move the rows, so pointers from row() must be fetched again after an insert.
  rows_.resize(rows_.size() + length + 1, 0.0);
  place(slot);
  return slot;
}

void StateMemo::clear() {
  keys_.clear();
  // Keeps the leading 0, where the next first key starts.
  keyAt_.resize(1);
  rows_.clear();
  hashes_.clear();
  std::fill(buckets_.begin(), buckets_.end(), -1);
}

void StateMemo::place(int slot) {
  const std::size_t mask = buckets_.size() - 1;
  std::size_t b = bucketOf(hashes_[static_cast<std::size_t>(slot)]);
  while (buckets_[b] >= 0) b = (b + 1) & mask;
  buckets_[b] = slot;
}

void StateMemo::grow() {
  buckets_.assign(buckets_.size() * 2, -1);
  // A bucket number is the hash's top bits, so doubling takes one bit more, set before place reads
  // it.
  --shift_;
  for (int slot = 0; slot < static_cast<int>(size()); ++slot) place(slot);
}

}  // namespace corvantis
