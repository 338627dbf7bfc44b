/*
 * Converts text between UTF-8 and UTF-16 and turns Win32 error codes into readable messages. Each
 * conversion calls the system twice, first to measure the result and then to fill a string of that
 * size. Messages asked of win32Category pass through systemMessage, which narrows them to UTF-8.
 */
#include "win32_text.hpp"

namespace corvantis {

std::wstring widen(std::string_view utf8) {
  // The system call treats a length of zero as an error, so empty text returns early.
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

std::string systemMessage(HRESULT code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // A code without a system text gives length 0, and the result is then "error " and the hex code.
  std::wstring text(buffer, length);
  LocalFree(buffer);
  // Trimming lets the code follow on the same line: "Access is denied.\r\n" becomes "Access is
  // denied (0x80070005)".
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) {
    text.pop_back();
  }
  char hex[16];
  wsprintfA(hex, "0x%08lX", static_cast<unsigned long>(code));
  return text.empty() ? std::string("error ") + hex : narrow(text) + " (" + hex + ")";
}

const std::error_category& win32Category() {
  // Error categories compare by address, so all callers must share this one object.
  static const class : public std::error_category {
   public:
    const char* name() const noexcept override { return "win32"; }
    std::string message(int code) const override {
      return systemMessage(HRESULT_FROM_WIN32(static_cast<DWORD>(code)));
    }
  } category;
  return category;
}

}  // namespace corvantis
