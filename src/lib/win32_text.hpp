#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <system_error>

namespace corvantis {

// Text crosses the Win32 boundary as UTF-16; the shell's own text is UTF-8.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The system's own description of a Win32 error code or an HRESULT.
std::string systemMessage(HRESULT code);

// Win32 error codes with the system's descriptions. (The C++ library's
// system_category describes them as if they were C library error numbers.)
const std::error_category& win32Category();

}  // namespace corvantis
