#pragma once

#include <windows.h>
//
#include <WebView2.h>

#include <functional>
#include <string>

#include "kept_table.hpp"
#include "win32_com.hpp"

namespace corvantis {

// The kept table in WebView2 (see KeptTable): the page's string messages are
// kept; after the page's process failed, the page loaded afresh is handed the
// table by a script the runtime runs as each document is created, removed
// again once that page has handed over its first table, so any later load
// starts from the table the page then has.
//
// The table is only a safety net: should the runtime refuse a call it needs,
// the program goes on without it and says so in one line.
class Win32KeptTable {
 public:
  // Listens to the page's messages in the web view.
  void listen(ICoreWebView2* view, ICoreWebView2Settings* settings);

  // Calls reload once the next page loaded will be handed the kept table (at
  // once when there is none, or no safety net). reload must not throw.
  void handBack(std::function<void()> reload);

 private:
  void received(ICoreWebView2WebMessageReceivedEventArgs* args);
  void takeBack();
  void goOnWithout(HRESULT result, const char* call);

  ICoreWebView2* view_ = nullptr;  // held by the host for as long as this
  bool keeping_ = false;
  bool without_ = false;  // said that it goes on without
  KeptTable table_;
  std::wstring script_;  // the runtime's id of the script handing it back, while it is held
};

}  // namespace corvantis
