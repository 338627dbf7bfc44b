/*
 * Hands runApplication the platform's host and a function that builds the description.
 */
#include "run.hpp"

#include "startup.hpp"

namespace corvantis {

int run() {
  const std::unique_ptr<Host> host = makePlatformHost();
  return runApplication([] { return describeApplication(); }, *host);
}

}  // namespace corvantis
