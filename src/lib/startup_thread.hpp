#pragma once

#include <cstddef>
#include <functional>

namespace corvantis {

// Runs task on a new thread with the given name and stack size and waits for
// it. Throws std::system_error when the thread cannot be created; an exception
// thrown by task is rethrown here.
void runOnStartupThread(const char* name, std::size_t stackBytes,
                        const std::function<void()>& task);

}  // namespace corvantis
