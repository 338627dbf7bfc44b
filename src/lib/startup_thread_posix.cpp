/*
 * Runs the task on a new thread and blocks until it ends, passing an exception back through a Job
 * that both threads share.
 */
#include <pthread.h>

#include <exception>
#include <system_error>

#include "startup_thread.hpp"

namespace corvantis {

namespace {

// Lives on the caller's stack; the join keeps it alive while the thread uses it and orders the
// write of failure before its read.
struct Job {
  const char* name;
  const std::function<void()>* task;
  std::exception_ptr failure;
};

void* runJob(void* argument) {
  Job& job = *static_cast<Job*>(argument);
  // Linux allows 15 characters and a terminator, which "app-description" just fills. The result is
  // ignored, so a refused name does not stop the task.
  pthread_setname_np(pthread_self(), job.name);
  try {
    (*job.task)();
  } catch (...) {
    // An exception leaving a thread's start function would terminate the program.
    job.failure = std::current_exception();
  }
  return nullptr;
}

// The pthread calls passed here return their error number instead of setting errno.
void check(int error) {
  if (error != 0) throw std::system_error(error, std::generic_category());
}

class ThreadAttributes {
 public:
  ThreadAttributes() { check(pthread_attr_init(&attributes_)); }
  ~ThreadAttributes() { pthread_attr_destroy(&attributes_); }
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;
  pthread_attr_t* get() { return &attributes_; }

 private:
  pthread_attr_t attributes_;
};

}  // namespace

void runOnStartupThread(const char* name, std::size_t stackBytes,
                        const std::function<void()>& task) {
  ThreadAttributes attributes;
  check(pthread_attr_setstacksize(attributes.get(), stackBytes));
  Job job{name, &task, nullptr};
  pthread_t thread;
  check(pthread_create(&thread, attributes.get(), runJob, &job));
  check(pthread_join(thread, nullptr));
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace corvantis
