/*
 * Keeps the times of recent endings in a sliding window and decides by how many remain.
 */
#include "page_recovery.hpp"

namespace corvantis {

PageRecovery::Action PageRecovery::pageProcessEnded(Clock::time_point now) {
  // Added before trimming, so the loop stops at this entry at the latest, its age being zero.
  recent_.push_back(now);
  while (now - recent_.front() >= kWithin) recent_.pop_front();
  // Endings at 0, 30 and 59 seconds give up; at 0, 30 and 60 the first has expired.
  return static_cast<int>(recent_.size()) >= kEndingsToGiveUp ? Action::giveUp : Action::reload;
}

std::string PageRecovery::reloadNotice(std::string_view cause) {
  return "corvantis: the page's web process ended (" + std::string(cause) +
         "); loading the page afresh";
}

std::string PageRecovery::giveUpReason() {
  return "the page's web process ended " + std::to_string(kEndingsToGiveUp) +
         " times within a minute";
}

}  // namespace corvantis
