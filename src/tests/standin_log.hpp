#pragma once

// What the stand-ins for the web view runtime and the window manager's DLL
// share: the test's folder (CORVANTIS_STANDIN_DIR), the call log in it, and
// the one call the test asked to fail (CORVANTIS_STANDIN_FAIL=<call>[=<hresult>]).

#include <windows.h>

#include <cstdlib>
#include <string>

namespace standin {

inline std::string setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

inline std::string folder() { return setting("CORVANTIS_STANDIN_DIR"); }

// Appends one line to calls.log; each line is written whole, so the two
// stand-in DLLs of one program can share the file.
inline void log(const std::string& line) {
  if (folder().empty()) return;
  const std::string path = folder() + "\\calls.log";
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

// The result the named call gives: the failure the test asked for (once), else S_OK.
inline HRESULT outcome(const std::string& call) {
  static bool failed = false;
  const std::string asked = setting("CORVANTIS_STANDIN_FAIL");
  const std::size_t equals = asked.find('=');
  if (failed || asked.substr(0, equals) != call) return S_OK;
  failed = true;
  const HRESULT result =
      equals == std::string::npos
          ? E_FAIL
          : static_cast<HRESULT>(std::strtoul(asked.c_str() + equals + 1, nullptr, 0));
  char hex[16];
  wsprintfA(hex, "0x%08lX", static_cast<unsigned long>(result));
  log("fail " + call + " " + hex);
  return result;
}

}  // namespace standin
