#pragma once

namespace corvantis {

// Starts Corvantis with the platform's host and returns the exit status once
// its window has closed (see runApplication).
int run();

}  // namespace corvantis
