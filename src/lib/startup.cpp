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

int startupFailure(std::string_view message, std::string_view cause) {
  std::cerr << "corvantis: " << message << ": " << cause << std::endl;
  return kStartupFailure;
}

}  // namespace

void reportRunFailure(std::string_view hostError) {
  startupFailure("fatal: running the application failed", hostError);
}

int runApplication(const std::function<ApplicationDescription()>& describe, Host& host) {
  std::optional<ApplicationDescription> description;
  std::string describeError;
  try {
    runOnStartupThread("app-description", kStartupStackBytes, [&] {
      try {
        description.emplace(describe());
      } catch (const std::exception& e) {
        describeError = e.what();
      }
    });
  } catch (const std::system_error& e) {
    return startupFailure("fatal: unable to create thread with 8MiB stack", e.code().message());
  }
  if (!description) {
    return startupFailure("creating the application description failed", describeError);
  }
  try {
    host.createApplication(*description);
    host.createMainWindow(description->mainWindow);
    host.runEventLoop();
  } catch (const HostError& e) {
    reportRunFailure(e.what());
    return kStartupFailure;
  }
  return 0;
}

}  // namespace corvantis
