#pragma once

#include <windows.h>
//
#include <WebView2.h>

#include <string_view>

#include "win32_runtime_call.hpp"

namespace corvantis {

// Only the page itself is ever shown: every navigation that leaves origin (or
// whose address the runtime cannot tell) is cancelled, and new windows are
// refused. Throws CallFailed when the runtime refuses to say.
void holdToOrigin(ICoreWebView2* view, std::string_view origin, const Guard& guard);

}  // namespace corvantis
