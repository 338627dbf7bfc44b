#pragma once

// How the Windows host's parts call the WebView2 runtime: every result is
// checked, and a callback from the runtime runs the host's side guarded, since
// exceptions must not unwind through the runtime's frames.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "host.hpp"
#include "win32_text.hpp"

namespace corvantis {

// A runtime call that failed.
class CallFailed : public HostError {
 public:
  CallFailed(std::string_view call, HRESULT result)
      : HostError(std::string(call) + " failed: " + systemMessage(result)) {}
};

inline void check(HRESULT result, std::string_view call) {
  if (FAILED(result)) throw CallFailed(call, result);
}

// Runs the host's side of a callback; a failure in it ends the program.
using Guard = std::function<HRESULT(const std::function<void()>&)>;

}  // namespace corvantis
