/*
 * Builds one message box from the optional advice followed by the fatal line, and opens the
 * download page only if the box offered it and Yes was pressed.
 */
#include "win32_fatal_box.hpp"

#include <windows.h>
//
#include <shellapi.h>

#include "win32_text.hpp"

namespace corvantis {

namespace {

// The page of the runtime's maker where it is downloaded.
constexpr const wchar_t* kRuntimePage = L"https://developer.microsoft.com/microsoft-edge/webview2/";

}  // namespace

void showFatalBox(const std::string& title, const std::string& line, const Advice* advice) {
  std::wstring text;
  if (advice) text = widen(advice->words) + L"\n\n";
  text += widen(line);
  // advice may be null; this one flag both picks the Yes/No buttons and guards the browser call.
  const bool offer = advice && advice->offerRuntime;
  const int pressed = MessageBoxW(
      nullptr, text.c_str(), widen(title).c_str(),
      (offer ? MB_YESNO | MB_ICONINFORMATION : MB_OK | MB_ICONERROR) | MB_SETFOREGROUND);
  if (offer && pressed == IDYES) {
    ShellExecuteW(nullptr, L"open", kRuntimePage, nullptr, nullptr, SW_SHOWNORMAL);
  }
}

}  // namespace corvantis
