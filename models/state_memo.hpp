#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvantis {

// A memo of progressive game states. Seats are interchangeable under every rule
// of the game, so a state is a multiset of counts, held as its runs: the
// distinct counts in ascending order, each with how many seats hold it. Each
// state owns a row of doubles, one per run and one more. Keys and rows sit
// in flat arrays indexed by a dense slot number, so adding a state allocates
// nothing but the amortised growth of those arrays.
//
// A state is found by a hash that is a sum over its seats of a code of each
// count: when one seat's count changes, the new hash is the old one minus one
// code plus another, without looking at the other seats. A hash match is
// confirmed against the stored runs, so a collision can never mix states.
class StateMemo {
 public:
  // A run of equal counts: the count, and how many seats hold it.
  struct Run {
    int count;
    int seats;
  };

  StateMemo();

  // The hash of a multiset of counts is the sum of its counts' codes.
  static std::uint64_t countCode(int count);

  // The slot of the state with these runs, or -1 if it is not held.
  int find(std::uint64_t hash, const Run* runs, std::size_t length) const {
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t b = bucketOf(hash);; b = (b + 1) & mask) {
      const int slot = buckets_[b];
      if (slot < 0) return -1;
      if (hashes_[static_cast<std::size_t>(slot)] == hash && holds(slot, runs, length)) return slot;
    }
  }
  // Adds a state known to be absent; its row, of one double per run and one
  // more, is zero until written.
  int insert(std::uint64_t hash, const Run* runs, std::size_t length);

  // A row holds one double per run of its key and one more, so a slot's row
  // starts at its key's start plus one for each slot before it.
  double* row(int slot) {
    const auto s = static_cast<std::size_t>(slot);
    return &rows_[keyAt_[s] + s];
  }
  std::size_t size() const { return hashes_.size(); }

  // Forgets every state and keeps the storage, for a table of about the same size.
  void clear();

 private:
  std::size_t bucketOf(std::uint64_t hash) const { return hash >> shift_; }
  bool holds(int slot, const Run* runs, std::size_t length) const {
    const std::size_t at = keyAt_[static_cast<std::size_t>(slot)];
    if (keyAt_[static_cast<std::size_t>(slot) + 1] - at != length) return false;
    const Run* key = &keys_[at];
    int differ = 0;
    for (std::size_t r = 0; r < length; ++r)
      differ |= (key[r].count ^ runs[r].count) | (key[r].seats ^ runs[r].seats);
    return differ == 0;
  }
  void place(int slot);
  void grow();

  std::vector<Run> keys_;              // per slot: its runs
  std::vector<std::size_t> keyAt_;     // per slot: where its key starts; one more at the end
  std::vector<double> rows_;           // per slot: its row, in slot order
  std::vector<std::uint64_t> hashes_;  // per slot
  std::vector<int> buckets_;           // open addressing: a slot, or -1 when free
  unsigned shift_;                     // buckets_.size() == 2^(64 - shift_)
};

}  // namespace corvantis
