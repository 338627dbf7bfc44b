#pragma once

#include <webkit2/webkit2.h>

#include "kept_table.hpp"

namespace corvantis {

// The kept table in the web view (see KeptTable): the page's text messages on
// the channel "table" are kept; after the page's process died, the page loaded
// afresh is handed the table by a script that runs before its own, taken away
// again once that page has handed over its first table, so any later load
// starts from the table the page then has. Meanwhile a style sheet keeps the
// page's built-in first state (the start state, still inert) from being
// painted: the window shows its background until the player's table is drawn.
class GtkKeptTable {
 public:
  // Opens the channel on the content manager of the page's web view.
  void listen(WebKitUserContentManager* manager);

  // Hands the kept table to the next page loaded in the web view.
  void handBack();

 private:
  void received(JSCValue* message);
  void takeBack();

  WebKitUserContentManager* manager_ = nullptr;     // owned by the web view
  WebKitUserScript* script_ = nullptr;              // while a page is to be handed the table
  WebKitUserStyleSheet* hideFirstState_ = nullptr;  // likewise
  KeptTable table_;
};

}  // namespace corvantis
