// Stands in for dwmapi.dll beside the program under Wine (loaded instead of
// Wine's own through WINEDLLOVERRIDES), so the tests see which window
// attributes the program sets: each call goes to the stand-ins' call log.
// CORVANTIS_STANDIN_FAIL=DwmSetWindowAttribute(<attribute>) refuses that
// attribute every time, as a Windows too old to know it does.

#include <windows.h>

#include <string>

#include "standin_log.hpp"

extern "C" __declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND, DWORD attribute,
                                                                      LPCVOID value, DWORD size) {
  const DWORD shown = size == sizeof(DWORD) ? *static_cast<const DWORD*>(value) : 0;
  const std::string call = "DwmSetWindowAttribute(" + std::to_string(attribute) + ")";
  standin::log("call " + call + " " + std::to_string(shown));
  return standin::setting("CORVANTIS_STANDIN_FAIL") == call ? E_INVALIDARG : S_OK;
}
