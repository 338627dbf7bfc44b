#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "description.hpp"

namespace corvantis {

// A failure of the window and web view host, with the host's own message.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The platform's window and web view. Each operation throws HostError when
// the platform refuses it.
class Host {
 public:
  virtual ~Host() = default;

  // Starts the toolkit with the application's identity and makes the web view
  // answer requests for the application's own origin from the packed page
  // (through answerPageRequest). The description stays valid until
  // runEventLoop returns.
  virtual void createApplication(const ApplicationDescription& description) = 0;

  // Opens the window with its web view on the settings' page.
  virtual void createMainWindow(const MainWindowSettings& settings) = 0;

  // Runs until the last window has closed.
  virtual void runEventLoop() = 0;

  // Called with the fatal line just written to stderr, for a platform where
  // the person who started the program may have no error stream to read.
  virtual void showFatalLine(const std::string& /*line*/) {}
};

// The host of the platform the program was built for.
std::unique_ptr<Host> makePlatformHost();

}  // namespace corvantis
