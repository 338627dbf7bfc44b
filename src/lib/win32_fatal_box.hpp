#pragma once

#include <string>
#include <string_view>

namespace corvantis {

// What a user who started the program from the desktop is told about a
// failure to start, in their words, before the fatal line itself.
struct Advice {
  std::string_view words;
  bool offerRuntime = false;  // with a button to the runtime's download page
};

inline constexpr Advice kGetRuntime{
    "Corvantis needs the Microsoft Edge WebView2 Runtime to show its page, and it is not "
    "installed on this computer. Windows 11 includes it; for Windows 10 it is a free download "
    "from Microsoft.\n\nOpen the download page in your browser now? Once the runtime is "
    "installed, start Corvantis again.",
    true};
inline constexpr Advice kKeepLoaderBeside{
    "Extract the whole zip into a folder and start corvantis.exe from there: "
    "WebView2Loader.dll has to lie beside it."};
inline constexpr Advice kNeedsWindows10{
    "Corvantis needs Windows 10 (version 1607 or later) or Windows 11."};
inline constexpr Advice kRuntimeSilent{
    "Corvantis could not show its page: the Microsoft Edge WebView2 Runtime did not answer. "
    "Restarting the computer may help."};

// A message box titled title with the advice, if any, and the fatal line; with
// the runtime offered, its Yes button opens the runtime's download page in the
// user's browser.
void showFatalBox(const std::string& title, const std::string& line, const Advice* advice);

}  // namespace corvantis
