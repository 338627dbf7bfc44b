#include "startup_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

namespace corvantis {
namespace {

TEST(StartupThread, RunsTheTaskOnANamedThreadWithTheStackAsked) {
  constexpr std::size_t kStack = 8 * 1024 * 1024;
  const pthread_t caller = pthread_self();
  bool ran = false;
  runOnStartupThread("describe-test", kStack, [&] {
    ran = true;
    EXPECT_FALSE(pthread_equal(pthread_self(), caller));
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    EXPECT_STREQ(name, "describe-test");
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    std::size_t stack = 0;
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    EXPECT_GE(stack, kStack);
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
  EXPECT_THROW(runOnStartupThread("too-big", impossible, [&] { ran = true; }), std::system_error);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace corvantis
