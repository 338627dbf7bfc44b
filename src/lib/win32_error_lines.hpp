#pragma once

namespace corvantis {

// A graphical Windows program has no console, so the lines written to
// std::cerr would reach nobody. From this call on, each line also goes to the
// system's debugger output, and to the console of the program that started
// this one, if there is such a console and the error stream was not redirected.
void sendErrorLinesWhereUsersLook();

// Whether the error lines reach a person: an error stream was handed down, or
// the program that started this one has a console. Not so for a program
// started from the desktop.
bool errorLinesReachSomeone();

}  // namespace corvantis
