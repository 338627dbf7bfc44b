// Asks the windows titled "Corvantis" about themselves, from another process
// under Wine, as Windows itself would: the window manager of the X display
// does not learn the window's size limits, so only the window can tell them.
//
//   window_probe describe          one line per window: inner and outer size,
//                                  work area, scale, minimum inner size, style
//   window_probe resize <w> <h>    asks the window for an inner size, prints the one it took
//   window_probe close             closes the window as its close button does
//   window_probe start <program> [console]
//                                  starts the program as the desktop does (no error
//                                  stream, no console; with "console", from this
//                                  program's console), prints the text of each
//                                  message box titled "Corvantis" it shows, presses
//                                  its button, and prints the program's exit status

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::vector<HWND> corvantisWindows() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        if (IsWindowVisible(window) && std::wcscmp(title, L"Corvantis") == 0) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

SIZE innerSize(HWND window) {
  RECT inner{};
  GetClientRect(window, &inner);
  return {inner.right, inner.bottom};
}

SIZE frameSize(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  const SIZE inner = innerSize(window);
  return {outer.right - outer.left - inner.cx, outer.bottom - outer.top - inner.cy};
}

void describe(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  MINMAXINFO limits{};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits), SMTO_BLOCK,
                      5000, &ignored);
  const SIZE inner = innerSize(window), frame = frameSize(window);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  std::printf(
      "inner=%ldx%ld outer=%ld,%ld,%ld,%ld work=%ld,%ld,%ld,%ld dpi=%u minimum=%ldx%ld "
      "resizable=%d maximizable=%d minimizable=%d\n",
      inner.cx, inner.cy, outer.left, outer.top, outer.right, outer.bottom, monitor.rcWork.left,
      monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom, GetDpiForWindow(window),
      limits.ptMinTrackSize.x - frame.cx, limits.ptMinTrackSize.y - frame.cy,
      (style & WS_THICKFRAME) != 0, (style & WS_MAXIMIZEBOX) != 0, (style & WS_MINIMIZEBOX) != 0);
}

// The message box a program shows, as Windows builds it: a dialog whose
// static text has the identifier 0xFFFF.
HWND messageBox(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t kind[16] = {};
        GetClassNameW(window, kind, 16);
        if (owner == search->process && IsWindowVisible(window) &&
            std::wcscmp(kind, L"#32770") == 0) {
          search->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int start(const char* program, bool fromConsole) {
  // A program started from the desktop has neither an error stream nor a
  // console to attach to.
  if (!fromConsole) FreeConsole();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::string command = std::string("\"") + program + "\"";
  if (!CreateProcessA(program, command.data(), nullptr, nullptr, FALSE,
                      fromConsole ? 0 : DETACHED_PROCESS, nullptr, nullptr, &startup, &started)) {
    std::fprintf(stderr, "cannot start %s: %lu\n", program, GetLastError());
    return 1;
  }
  while (WaitForSingleObject(started.hProcess, 100) == WAIT_TIMEOUT) {
    if (HWND box = messageBox(started.dwProcessId)) {
      wchar_t title[64] = {}, text[2048] = {};
      GetWindowTextW(box, title, 64);
      GetDlgItemTextW(box, 0xFFFF, text, 2048);
      std::printf("box title=%ls\n%ls\n", title, text);
      std::fflush(stdout);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      Sleep(500);
    }
  }
  DWORD status = 0;
  GetExitCodeProcess(started.hProcess, &status);
  std::printf("status=%lu\n", status);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "start") == 0 && argc >= 3) {
    return start(argv[2], argc > 3 && std::strcmp(argv[3], "console") == 0);
  }
  const std::vector<HWND> windows = corvantisWindows();
  if (std::strcmp(argv[1], "describe") == 0) {
    for (HWND window : windows) describe(window);
    return 0;
  }
  if (windows.size() != 1) {
    std::fprintf(stderr, "%zu windows titled Corvantis\n", windows.size());
    return 1;
  }
  HWND window = windows.front();
  if (std::strcmp(argv[1], "resize") == 0 && argc == 4) {
    const SIZE frame = frameSize(window);
    SetWindowPos(window, nullptr, 0, 0, std::atoi(argv[2]) + frame.cx,
                 std::atoi(argv[3]) + frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE inner = innerSize(window);
    std::printf("inner=%ldx%ld\n", inner.cx, inner.cy);
    return 0;
  }
  if (std::strcmp(argv[1], "close") == 0) {
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  return 2;
}
