/*
 * Starts the program; what run returns becomes the exit code.
 */
#include "run.hpp"

int main() { return corvantis::run(); }
