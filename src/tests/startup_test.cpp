/*
 * Runs runApplication against a fake host that logs each call, and checks the order of the steps,
 * the returned status and the failure text. A successful run returns 0. A failed description or
 * host step returns 101, with the same line on the error stream and in showFatalLine. The last
 * test starves a child process of address space, so that the start-up thread itself cannot be
 * created.
 */
#include "startup.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace corvantis {
namespace {

// Records what run asks of the host; can fail at one of the three steps.
class FakeHost final : public Host {
 public:
  explicit FakeHost(std::string failAt = "") : failAt_(std::move(failAt)) {}

  void createApplication(const ApplicationDescription& description) override {
    step("createApplication");
    productName = description.productName;
  }
  void createMainWindow(const MainWindowSettings& settings) override {
    step("createMainWindow");
    windowTitle = settings.title;
  }
  void runEventLoop() override { step("runEventLoop"); }
  void showFatalLine(const std::string& line) override { shown.push_back(line); }

  std::vector<std::string> steps, shown;
  std::string productName, windowTitle;

 private:
  // The name is logged before the throw, so a failing step still counts: with failAt
  // "createMainWindow", steps ends with two entries. The overrides call this first, so a failed
  // step leaves its productName or windowTitle empty. The default failAt, an empty string, matches
  // no step.
  void step(const std::string& name) {
    steps.push_back(name);
    if (name == failAt_) throw HostError("no display " + name);
  }
  std::string failAt_;
};

ApplicationDescription testDescription() {
  // Static storage keeps the pointer passed below valid after this function returns.
  static const PackedResource document{"/index.html", {}, 0};
  return describeApplication({&document, 1});
}

TEST(Run, DescribesOnTheStartupThreadThenOpensTheWindowAndRunsTheLoop) {
  const std::thread::id caller = std::this_thread::get_id();
  bool describedElsewhere = false;
  FakeHost host;
  const int status = runApplication(
      [&] {
        // Written on the other thread and read without a lock, which works because the description
        // must be complete before the host can be given it.
        describedElsewhere = std::this_thread::get_id() != caller;
        return testDescription();
      },
      host);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(describedElsewhere);
  EXPECT_EQ(host.steps,
            (std::vector<std::string>{"createApplication", "createMainWindow", "runEventLoop"}));
  EXPECT_EQ(host.productName, "Corvantis");
  EXPECT_EQ(host.windowTitle, "Corvantis");
}

TEST(Run, AFailedDescriptionIsReportedWithStatus101AndOpensNothing) {
  FakeHost host;
  testing::internal::CaptureStderr();
  // With no resources to search, describeApplication fails before any host step is reached.
  const int status = runApplication([] { return describeApplication({}); }, host);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 101);
  EXPECT_EQ(error,
            "corvantis: creating the application description failed: the packed page has no "
            "/index.html\n");
  EXPECT_TRUE(host.steps.empty());
  // The host may show the same line where a user looks.
  EXPECT_EQ(host.shown, std::vector<std::string>{error.substr(0, error.size() - 1)});
}

TEST(Run, AHostFailureIsFatalAndStopsStartUp) {
  const struct {
    std::string failAt;
    std::size_t stepsTaken;
  } cases[] = {{"createApplication", 1}, {"createMainWindow", 2}, {"runEventLoop", 3}};
  for (const auto& c : cases) {
    FakeHost host(c.failAt);
    testing::internal::CaptureStderr();
    const int status = runApplication(testDescription, host);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 101) << c.failAt;
    EXPECT_EQ(error,
              "corvantis: fatal: running the application failed: no display " + c.failAt + "\n");
    EXPECT_EQ(host.steps.size(), c.stepsTaken) << c.failAt;
    // The shown line carries no newline, so the last character of the error text is cut before
    // comparing.
    EXPECT_EQ(host.shown, std::vector<std::string>{error.substr(0, error.size() - 1)});
  }
}

#ifndef _WIN32
// Leaves the process too little address space for an 8 MiB stack.
void limitAddressSpace() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  // The first field of statm is the total program size in pages. With 50000 pages of 4096 bytes,
  // used is 204800000 and the limit 206897152: only 2 MiB more can be mapped, too little for the
  // stack.
  const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit limit{used + (2 << 20), used + (2 << 20)};
  setrlimit(RLIMIT_AS, &limit);
}

TEST(RunDeathTest, AStartupThreadThatCannotBeCreatedIsFatal) {
  // The statement runs in a child process, so the lowered limit never reaches the other tests.
  EXPECT_EXIT(
      {
        FakeHost host;
        limitAddressSpace();
        std::_Exit(runApplication(testDescription, host));
      },
      testing::ExitedWithCode(101),
      "^corvantis: fatal: unable to create thread with 8MiB stack: Resource temporarily "
      "unavailable\n$");
}
#endif

}  // namespace
}  // namespace corvantis
