#pragma once

// The main window's size on Windows, in device pixels at the scale of the
// monitor it is on: the wanted and least inner areas of the window settings
// are logical pixels, and neither may exceed the work area (the monitor less
// the taskbar), so the whole window, and the page in it, stays reachable.

#include <windows.h>

#include "description.hpp"

namespace corvantis {

// Looks up the scaling functions of Windows 10 (version 1607) that the window
// needs, so that an older system gets the program's own words rather than the
// loader's. Throws HostError on a system without them.
void requireWindows10();

// The window's style: the system's frame, resizable unless the settings say not.
DWORD windowStyle(const MainWindowSettings& settings);

// Where the window opens: centred on the work area of the monitor under the
// mouse pointer, its inner area the wanted one where the work area holds it,
// else as large as the work area holds.
RECT openingPlace(const MainWindowSettings& settings);

// The least outer size the window may be given on the monitor it is on.
SIZE leastOuterSize(HWND window, const MainWindowSettings& settings);

// rect, made no larger than the work area of the monitor it lies on.
RECT withinWorkArea(const RECT& rect);

UINT windowDpi(HWND window);

}  // namespace corvantis
