#pragma once

#include <cstddef>

#include "progressive.hpp"
#include "state_memo.hpp"

namespace corvantis {

// The progressive memo tables: one StateMemo per set of rules and number of
// seats, living as long as the program until emptied. A table's values hold
// only under the configuration it was filled with, so each table is keyed on
// every configuration field its values depend on. They are in squid values,
// which leaves the squid value out: one table serves them all.
StateMemo& progressiveMemoFor(const ProgressiveConfig& config, std::size_t seats);

// Empties every table.
void emptyProgressiveMemos();

// The states all tables hold.
std::size_t progressiveMemoStates();

}  // namespace corvantis
