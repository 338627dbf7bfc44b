#pragma once

#include <string>
#include <vector>

namespace corvantis {

// Square table with one row and one column per player, in list order. Entry
// (r, c) is row player r's ante adjustment in a heads-up pot against c: r's
// equity if r wins minus r's equity if c wins. Diagonal entries are 0.
using HeadsUpMatrix = std::vector<std::vector<double>>;

// The name of the seat with 0-based index i: "P1", "P2", ...
inline std::string seatName(int i) {
  // Appending (rather than "P" + ...) sidesteps a false -Wrestrict in GCC 12.
  std::string name = "P";
  name += std::to_string(i + 1);
  return name;
}

}  // namespace corvantis
