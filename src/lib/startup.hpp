#pragma once

#include <functional>
#include <string_view>

#include "description.hpp"
#include "host.hpp"

namespace corvantis {

// The exit status of a program that could not start or whose host failed.
inline constexpr int kStartupFailure = 101;

// The display went away while the window was open: the host cannot go on,
// and ends the program at once with a host failure's status.
inline constexpr int kDisplayLost = kStartupFailure;

// Builds the description on an 8 MiB start-up thread named for the task,
// waits for it, hands it to the host and runs the window until it closes.
// Returns the exit status: 0 after a normal close, kStartupFailure after
// writing why to stderr.
int runApplication(const std::function<ApplicationDescription()>& describe, Host& host);

// Writes the fatal line of a host that failed while running, as
// runApplication does; for a host that has to end the process at once (the
// display has gone) before runApplication could.
void reportRunFailure(std::string_view hostError);

}  // namespace corvantis
