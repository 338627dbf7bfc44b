#include <windows.h>

#include <cstring>
#include <exception>
#include <string>
#include <system_error>

#include "startup_thread.hpp"
#include "win32_text.hpp"

namespace corvantis {

namespace {

struct Job {
  const char* name;
  const std::function<void()>* task;
  std::exception_ptr failure;
};

// Thread descriptions came with Windows 10 version 1607; looked up rather than
// imported, so an older system still runs the task, just without the name.
void nameThisThread(const char* name) {
  using SetThreadDescriptionFunction = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  const auto setDescription =
      reinterpret_cast<SetThreadDescriptionFunction>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  if (setDescription) setDescription(GetCurrentThread(), widen(name).c_str());
}

DWORD WINAPI runJob(void* argument) {
  Job& job = *static_cast<Job*>(argument);
  nameThisThread(job.name);
  try {
    (*job.task)();
  } catch (...) {
    job.failure = std::current_exception();
  }
  return 0;
}

}  // namespace

void runOnStartupThread(const char* name, std::size_t stackBytes,
                        const std::function<void()>& task) {
  Job job{name, &task, nullptr};
  // The size is the stack's reserved address space, as a POSIX stack size is.
  HANDLE thread =
      CreateThread(nullptr, stackBytes, runJob, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) {
    throw std::system_error(static_cast<int>(GetLastError()), win32Category());
  }
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace corvantis
