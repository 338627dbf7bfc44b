/*
 * Works out window rectangles in device pixels from logical settings, the monitor's scale and its
 * work area. requireWindows10 must succeed before the size and scale functions run, since they
 * call through the pointers it stores in one shared struct. Inner sizes are scaled first, then
 * outerSize adds the frame, and the result is held to the work area.
 */
#include "win32_window_size.hpp"

#include <shellscalingapi.h>

#include <algorithm>
#include <string>

#include "host.hpp"

namespace corvantis {

namespace {

struct Windows10Functions {
  decltype(&AdjustWindowRectExForDpi) adjustWindowRectExForDpi = nullptr;
  decltype(&GetDpiForWindow) getDpiForWindow = nullptr;
  decltype(&GetDpiForMonitor) getDpiForMonitor = nullptr;
};

// Throws when either the library or the function is missing. The library is never freed, so the
// stored pointer stays valid.
template <typename Function>
void lookUp(Function& function, const wchar_t* library, const char* name) {
  HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  function = module
                 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                 : nullptr;
  if (!function) {
    throw HostError("Corvantis needs Windows 10 (version 1607) or later: this system has no " +
                    std::string(name));
  }
}

Windows10Functions& windows10() {
  static Windows10Functions functions;
  return functions;
}

// MulDiv rounds to the nearest pixel: 1000 logical pixels at 144 dpi give 1000 * 144 / 96 = 1500.
int scaled(int logical, UINT dpi) {
  return MulDiv(logical, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// The outer size of a window whose inner area is width x height device pixels.
SIZE outerSize(LONG width, LONG height, DWORD style, UINT dpi) {
  RECT frame{0, 0, width, height};
  windows10().adjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// Falls back to 96 dpi, a scale of 100%, when the monitor's scale can't be read.
UINT monitorDpi(HMONITOR monitor) {
  UINT x = USER_DEFAULT_SCREEN_DPI, y = USER_DEFAULT_SCREEN_DPI;
  return SUCCEEDED(windows10().getDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y))
             ? x
             : USER_DEFAULT_SCREEN_DPI;
}

RECT workArea(HMONITOR monitor) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is filled in beforehand.
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}

}  // namespace

void requireWindows10() {
  Windows10Functions& functions = windows10();
  lookUp(functions.adjustWindowRectExForDpi, L"user32.dll", "AdjustWindowRectExForDpi");
  lookUp(functions.getDpiForWindow, L"user32.dll", "GetDpiForWindow");
  lookUp(functions.getDpiForMonitor, L"shcore.dll", "GetDpiForMonitor");
}

DWORD windowStyle(const MainWindowSettings& settings) {
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
  return settings.resizable ? kStyle : kStyle & ~static_cast<DWORD>(WS_THICKFRAME | WS_MAXIMIZEBOX);
}

RECT openingPlace(const MainWindowSettings& settings) {
  POINT pointer{};
  GetCursorPos(&pointer);
  const HMONITOR monitor = MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY);
  const UINT dpi = monitorDpi(monitor);
  const DWORD style = windowStyle(settings);
  const RECT work = workArea(monitor);
  const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  // An empty inner area leaves just the frame's own size, which is taken off the work area to find
  // the largest inner area. With 1500 wanted, a work area 1400 wide and a frame of 20, the inner
  // width is 1380 and the outer 1400.
  const SIZE frame = outerSize(0, 0, style, dpi);
  const SIZE outer =
      outerSize(std::min<LONG>(scaled(settings.width, dpi), workWidth - frame.cx),
                std::min<LONG>(scaled(settings.height, dpi), workHeight - frame.cy), style, dpi);
  const LONG x = work.left + std::max(0L, (workWidth - outer.cx) / 2);
  const LONG y = work.top + std::max(0L, (workHeight - outer.cy) / 2);
  return {x, y, x + outer.cx, y + outer.cy};
}

SIZE leastOuterSize(HWND window, const MainWindowSettings& settings) {
  const UINT dpi = windowDpi(window);
  const SIZE least = outerSize(scaled(settings.minWidth, dpi), scaled(settings.minHeight, dpi),
                               windowStyle(settings), dpi);
  const RECT work = workArea(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  // The least size gives way on a small monitor, else the window could not be made to fit it.
  return {std::min(least.cx, work.right - work.left), std::min(least.cy, work.bottom - work.top)};
}

RECT withinWorkArea(const RECT& rect) {
  const RECT work = workArea(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
  // Shrinking first keeps the clamp bounds below in order. In a work area from 0 to 1920, a rect
  // 800 wide at 1500 moves to 1120.
  const LONG width = std::min(rect.right - rect.left, work.right - work.left);
  const LONG height = std::min(rect.bottom - rect.top, work.bottom - work.top);
  const LONG x = std::clamp(rect.left, work.left, work.right - width);
  const LONG y = std::clamp(rect.top, work.top, work.bottom - height);
  return {x, y, x + width, y + height};
}

UINT windowDpi(HWND window) { return windows10().getDpiForWindow(window); }

}  // namespace corvantis
