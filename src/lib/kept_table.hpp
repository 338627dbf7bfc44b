#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvantis {

// The page's table (mode, configurations, player lists, its own win chances),
// handed to the host by the page after every change as text on one message
// channel, "table", and kept here in memory only: never written anywhere. When
// the page's process has died, the page loaded afresh finds the text as
// `window.keptTable`, set by a script that runs before the page's own, and
// checks it before starting from it.
class KeptTable {
 public:
  // The most a table may take as text; the largest table the calculator can
  // make takes a few KiB.
  static constexpr std::size_t kMostBytes = 64 * 1024;

  // Keeps text if it may be a table: not empty, at most kMostBytes, valid
  // UTF-8. Anything else is refused and the text kept before stays. Returns
  // whether text was kept.
  bool keep(std::string_view text);

  bool empty() const { return text_.empty(); }

  // The script that sets window.keptTable to the kept text. Every character
  // but printable ASCII (and the quote, the backslash and "<") is written as
  // a \u escape, so nothing in the text can end the string literal or the
  // script around it, and the script is plain ASCII.
  std::string script() const;

 private:
  std::string text_;
};

}  // namespace corvantis
