#pragma once

#include <random>

namespace corvantis {

// The draws of a property check: a fixed seed, so every run meets the same cases
// and a failing one can be run again.
class Seeded {
 public:
  explicit Seeded(unsigned seed) : engine_(seed) {}

  // A whole number from 0 to below - 1.
  int below(int below) { return static_cast<int>(engine_() % static_cast<unsigned>(below)); }

  // For std::shuffle.
  std::mt19937& engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

}  // namespace corvantis
