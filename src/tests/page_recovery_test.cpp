#include "page_recovery.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace corvantis {
namespace {

using Action = PageRecovery::Action;
using std::chrono::seconds;

// Seconds after start at which the page process ends, and what the host does each time.
struct Case {
  std::vector<int> endings;
  std::vector<Action> actions;
};

TEST(PageRecovery, ReloadsUntilThePageProcessEndsThreeTimesWithinAMinute) {
  const Action R = Action::reload, G = Action::giveUp;
  const Case cases[] = {
      {{5}, {R}},
      {{0, 1, 2}, {R, R, G}},
      {{0, 30, 59}, {R, R, G}},
      // A minute after an ending it no longer counts.
      {{0, 30, 60}, {R, R, R}},
      {{0, 40, 70, 90}, {R, R, R, G}},
      {{0, 100, 200, 300, 400}, {R, R, R, R, R}},
  };
  for (const Case& c : cases) {
    PageRecovery recovery;
    const auto start = PageRecovery::Clock::time_point{} + std::chrono::hours(1);
    std::vector<Action> actions;
    for (int at : c.endings) actions.push_back(recovery.pageProcessEnded(start + seconds(at)));
    EXPECT_EQ(actions, c.actions) << "ending " << c.endings.size() << " times";
  }
}

}  // namespace
}  // namespace corvantis
