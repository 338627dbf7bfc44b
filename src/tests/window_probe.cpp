// Asks the windows titled "Corvantis" about themselves, from another process
// under Wine, as Windows itself would: the window manager of the X display
// does not learn the window's size limits, so only the window can tell them.
//
//   window_probe describe          one line per window: inner and outer size,
//                                  work area, scale, minimum inner size, style
//   window_probe resize <w> <h>    asks the window for an inner size, prints the one it took
//   window_probe maximize          maximizes the window as its button does, prints its inner size
//   window_probe close             closes the window as its close button does
//   window_probe start <program> desktop|console [<button> [<go file>]]
//                                  starts the program as the desktop does (no error
//                                  stream, no console; with "console", from this
//                                  program's console), prints the title, text and
//                                  buttons of each message box it shows and how many
//                                  other windows the program shows, presses its
//                                  <button> ("yes", "no"; else the default one), once
//                                  <go file> exists if one is named, and prints the
//                                  program's exit status
//   window_probe remember <file> <text>
//                                  appends <text> to <file>: stands in for the browser

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

bool isDialog(HWND window) {
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  return std::wcscmp(kind, L"#32770") == 0;
}

std::vector<HWND> corvantisWindows() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        if (IsWindowVisible(window) && !isDialog(window) && std::wcscmp(title, L"Corvantis") == 0) {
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
// static text has the identifier 0xFFFF; and the program's other windows.
struct Shown {
  DWORD process;
  HWND box = nullptr;
  int others = 0;
};

Shown shownBy(DWORD process) {
  Shown shown{process};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* shown = reinterpret_cast<Shown*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != shown->process || !IsWindowVisible(window)) return TRUE;
        if (isDialog(window)) {
          shown->box = window;
        } else {
          ++shown->others;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

std::wstring buttons(HWND box) {
  std::wstring names;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM list) -> BOOL {
        wchar_t kind[16] = {}, text[64] = {};
        GetClassNameW(child, kind, 16);
        if (_wcsicmp(kind, L"Button") == 0 && IsWindowVisible(child)) {
          GetWindowTextW(child, text, 64);
          auto* names = reinterpret_cast<std::wstring*>(list);
          if (!names->empty()) *names += L",";
          for (const wchar_t* c = text; *c; ++c) {
            if (*c != L'&') *names += *c;
          }
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&names));
  return names;
}

int start(const char* program, bool fromConsole, const char* button, const char* goFile) {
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
    const Shown shown = shownBy(started.dwProcessId);
    if (HWND box = shown.box) {
      wchar_t title[64] = {}, text[2048] = {};
      GetWindowTextW(box, title, 64);
      GetDlgItemTextW(box, 0xFFFF, text, 2048);
      std::printf("box title=%ls\n%ls\nbuttons=%ls\nother windows=%d\n", title, text,
                  buttons(box).c_str(), shown.others);
      std::fflush(stdout);
      while (goFile && GetFileAttributesA(goFile) == INVALID_FILE_ATTRIBUTES) Sleep(100);
      const WORD pressed = std::strcmp(button, "yes") == 0 ? IDYES
                           : std::strcmp(button, "no") == 0
                               ? IDNO
                               : LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0));
      PostMessageW(box, WM_COMMAND, pressed, 0);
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
  if (std::strcmp(argv[1], "start") == 0 && argc >= 4) {
    return start(argv[2], std::strcmp(argv[3], "console") == 0, argc > 4 ? argv[4] : "",
                 argc > 5 ? argv[5] : nullptr);
  }
  if (std::strcmp(argv[1], "remember") == 0 && argc == 4) {
    FILE* file = std::fopen(argv[2], "a");
    if (!file) return 1;
    std::fprintf(file, "%s\n", argv[3]);
    return std::fclose(file);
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
  if (std::strcmp(argv[1], "maximize") == 0) {
    SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    const SIZE inner = innerSize(window);
    std::printf("inner=%ldx%ld\n", inner.cx, inner.cy);
    return 0;
  }
  if (std::strcmp(argv[1], "close") == 0) {
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  return 2;
}
