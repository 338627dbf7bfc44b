#pragma once

// The stand-in runtime's way to the program's resource handler, for the
// stand-in itself and for its loopback bridge.

#define CINTERFACE
#include <windows.h>
//
#include <WebView2.h>

#include <functional>
#include <string>

namespace standin {

struct Answer {
  int status = 0;  // 0: the program did not answer
  std::string reason, headers, body;
};

// Runs task on the program's thread once its message loop gets to it.
void post(std::function<void()> task);

// The scheme and host of the page the web view shows ("" before the first navigation).
std::wstring origin();

// Raises WebResourceRequested for uri as the runtime would (only if one of
// the program's filters takes it) and returns what the program answered.
// On the program's thread only.
Answer answer(const std::wstring& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context);

// With CORVANTIS_STANDIN_BRIDGE=<port>, answers HTTP GET requests on
// 127.0.0.1:<port> with what the program answers for the same path of its
// origin, so a browser can load the page the program serves.
void startBridge();

}  // namespace standin
