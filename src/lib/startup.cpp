/*
 * Builds the description on a thread of its own, then drives the host on the calling thread in a
 * fixed order: application, window, event loop. Failures from either stage end in one line on
 * stderr and the same exit status.
 */
#include "startup.hpp"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "startup_thread.hpp"

namespace corvantis {

namespace {

constexpr std::size_t kStartupStackBytes = 8 * 1024 * 1024;

constexpr std::string_view kRunFailed = "fatal: running the application failed";

std::string writeFailure(std::string_view message, std::string_view cause) {
  std::string line = "corvantis: " + std::string(message) + ": " + std::string(cause);
  std::cerr << line << std::endl;
  return line;
}

// The line goes to stderr first, then the same text to the host.
int startupFailure(Host& host, std::string_view message, std::string_view cause) {
  host.showFatalLine(writeFailure(message, cause));
  return kStartupFailure;
}

}  // namespace

void reportRunFailure(std::string_view hostError) { writeFailure(kRunFailed, hostError); }

int runApplication(const std::function<ApplicationDescription()>& describe, Host& host) {
  // Filled on the other thread and read only after the wait for it has ended, so no lock is
  // needed. It lives until the event loop returns, as the host requires.
  std::optional<ApplicationDescription> description;
  std::string describeError;
  try {
    runOnStartupThread("app-description", kStartupStackBytes, [&] {
      // Caught inside the thread, so even a std::system_error from describe() is reported as a
      // description failure and not as a failure to create the thread.
      try {
        description.emplace(describe());
      } catch (const std::exception& e) {
        describeError = e.what();
      }
    });
  } catch (const std::system_error& e) {
    return startupFailure(host, "fatal: unable to create thread with 8MiB stack",
                          e.code().message());
  }
  if (!description) {
    return startupFailure(host, "creating the application description failed", describeError);
  }
  try {
    host.createApplication(*description);
    host.createMainWindow(description->mainWindow);
    host.runEventLoop();
  } catch (const HostError& e) {
    return startupFailure(host, kRunFailed, e.what());
  }
  return 0;
}

}  // namespace corvantis
