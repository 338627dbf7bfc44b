#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>

namespace corvantis {

// What a host does when the web view's page process ends without being asked
// to: the page is loaded afresh (and carries on from the table the host kept
// for it, see KeptTable), unless the process keeps ending, when reloading
// would only loop.
class PageRecovery {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr int kEndingsToGiveUp = 3;
  static constexpr Clock::duration kWithin = std::chrono::minutes(1);

  enum class Action { reload, giveUp };

  // Counts one ending at `now`. Returns giveUp when it is the third within a
  // minute, else reload.
  Action pageProcessEnded(Clock::time_point now);

  // The line a host writes to stderr before reloading; cause is the
  // platform's reason ("crashed", "ran out of memory").
  static std::string reloadNotice(std::string_view cause);

  // The host error to end the program with when giving up.
  static std::string giveUpReason();

 private:
  std::deque<Clock::time_point> recent_;
};

}  // namespace corvantis
