/*
 * Checks that runOnStartupThread runs a task on a separate thread with the name and stack size
 * asked, hands the task's exception to the caller, and throws std::system_error when the thread
 * cannot be created. The helpers threadName and stackBytes describe the thread that calls them, so
 * they must be called inside the task. The tests read variables the task sets by reference, which
 * relies on the call returning only after the task has ended.
 */
#include "startup_thread.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include "win32_text.hpp"
#else
#include <pthread.h>
#endif

namespace corvantis {
namespace {

#ifdef _WIN32
// MinGW's headers do not declare it yet.
std::string threadName() {
  using GetThreadDescriptionFunction = HRESULT(WINAPI*)(HANDLE, PWSTR*);
  const auto getDescription =
      reinterpret_cast<GetThreadDescriptionFunction>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
  PWSTR description = nullptr;
  // A missing function or a failed call gives an empty name, which fails the comparison in the
  // test instead of crashing it.
  if (!getDescription || FAILED(getDescription(GetCurrentThread(), &description))) return {};
  const std::string name = narrow(description);
  // The system allocated the description, so it is released here, once name holds its own text.
  LocalFree(description);
  return name;
}

std::size_t stackBytes() {
  ULONG_PTR low = 0, high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return high - low;
}
#else
std::string threadName() {
  // Linux allows 16 bytes for a thread name including the terminator; "describe-test" takes 14.
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

std::size_t stackBytes() {
  pthread_attr_t attributes;
  // Returning 0 makes the size check fail, and skips the destroy call, which is only due once the
  // attributes were filled in.
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  std::size_t stack = 0;
  pthread_attr_getstacksize(&attributes, &stack);
  pthread_attr_destroy(&attributes);
  return stack;
}
#endif

TEST(StartupThread, RunsTheTaskOnANamedThreadWithTheStackAsked) {
  constexpr std::size_t kStack = 8 * 1024 * 1024;
  const std::thread::id caller = std::this_thread::get_id();
  bool ran = false;
  runOnStartupThread("describe-test", kStack, [&] {
    ran = true;
    EXPECT_NE(std::this_thread::get_id(), caller);
    EXPECT_EQ(threadName(), "describe-test");
    // At least, not exactly, since the system may round a stack size up.
    EXPECT_GE(stackBytes(), kStack);
  });
  EXPECT_TRUE(ran);
}

TEST(StartupThread, PassesTheTasksExceptionToTheCaller) {
  EXPECT_THROW(runOnStartupThread("failing", 1 << 20, [] { throw std::logic_error("no"); }),
               std::logic_error);
}

TEST(StartupThread, ReportsAThreadTheSystemCannotCreate) {
  // No machine maps a stack of half the address space.
  const std::size_t impossible = SIZE_MAX / 2;
  bool ran = false;
  try {
    runOnStartupThread("too-big", impossible, [&] { ran = true; });
    ADD_FAILURE() << "the thread was created";
  } catch ([[maybe_unused]] const std::system_error& e) {
#ifdef _WIN32
    // Windows' own description of its error and the error's number, where the
    // C++ library would describe the number as a C library error.
    EXPECT_NE(e.code().message().find("(0x8007"), std::string::npos) << e.code().message();
#endif
  }
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace corvantis
