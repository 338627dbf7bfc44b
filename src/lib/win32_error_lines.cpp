#include "win32_error_lines.hpp"

#include <windows.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "win32_text.hpp"

namespace corvantis {

namespace {

// The error stream handed down by the starting program, else the console of
// the starting program (attached only when there is something to say).
HANDLE errorHandle() {
  static HANDLE handle = [] {
    HANDLE inherited = GetStdHandle(STD_ERROR_HANDLE);
    if (inherited != nullptr && inherited != INVALID_HANDLE_VALUE) return inherited;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  }();
  return handle;
}

void writeLine(const std::string& line) {
  const std::wstring wide = widen(line);
  OutputDebugStringW(wide.c_str());
  HANDLE out = errorHandle();
  if (out == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(out, &mode)) {
    WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

// Collects text up to the end of a line, then writes the line to both places.
// (std::cerr flushes after every piece; a debugger shows each write apart.)
class ErrorLineBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      line_ += traits_type::to_char_type(c);
      if (c == '\n') {
        writeLine(line_);
        line_.clear();
      }
    }
    return traits_type::not_eof(c);
  }

 private:
  std::string line_;
};

}  // namespace

bool errorLinesReachSomeone() { return errorHandle() != INVALID_HANDLE_VALUE; }

void sendErrorLinesWhereUsersLook() {
  static ErrorLineBuffer buffer;
  std::cerr.rdbuf(&buffer);
}

}  // namespace corvantis
