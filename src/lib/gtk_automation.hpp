#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace corvantis {

// The test build only (CORVANTIS_ALLOW_AUTOMATION), the one program that
// compiles gtk_automation.cpp: the release host calls these from branches
// the compiler discards, so it links without them.

// Lets WebKitWebDriver start sessions on the context; each drives the view
// already open in the program's window (`*view` when a session starts).
void allowAutomation(WebKitWebContext* context, const std::string& productName,
                     WebKitWebView* const* view);

// Registers the page's scheme with `serve`, but holds back each file whose path
// contains CORVANTIS_HOLD_BACK (when set) for CORVANTIS_HOLD_BACK_MS
// milliseconds: the tests see what the page does while its script is late.
void serveHeldBack(WebKitWebContext* context, const char* scheme,
                   WebKitURISchemeRequestCallback serve, gpointer page);

// Keeps the page's console errors and refused requests in the page itself,
// from before its first script, where the tests read them through WebDriver
// (the web process's own output never reaches them).
void recordPageErrors(WebKitWebView* view);

}  // namespace corvantis
