/*
 * Carries the page's table across a failure of its process. Once listen has subscribed, received
 * turns each string message into UTF-8 and offers it to table_. After a failure, handBack
 * registers table_ as a script for new documents and reloads when the runtime has answered. The
 * next table accepted makes takeBack remove that script. script_ links these steps: it is
 * non-empty just while a script is registered. A refused runtime call ends in goOnWithout, which
 * clears keeping_.
 */
#include "win32_kept_table.hpp"

#include <iostream>
#include <string_view>
#include <utility>

#include "win32_runtime_call.hpp"
#include "win32_text.hpp"

namespace corvantis {

namespace {

// The page's message as UTF-8; empty when it is longer than any table or not
// valid UTF-16 (a lone surrogate), which the lenient conversion would mend.
std::string tableText(const wchar_t* message) {
  // The scan stops one unit past the limit. A UTF-16 unit takes at least one UTF-8 byte, so more
  // units than kMostBytes can't fit.
  const std::size_t units = wcsnlen(message, KeptTable::kMostBytes + 1);
  if (units == 0 || units > KeptTable::kMostBytes) return {};
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, message,
                                       static_cast<int>(units), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, message, static_cast<int>(units), text.data(),
                      size, nullptr, nullptr);
  return text;
}

}  // namespace

void Win32KeptTable::listen(ICoreWebView2* view, ICoreWebView2Settings* settings) {
  view_ = view;
  // The page hands the host its table as text, and nothing else: the
  // messages are how it does so.
  if (const HRESULT on = settings->put_IsWebMessageEnabled(TRUE); FAILED(on)) {
    return goOnWithout(on, "ICoreWebView2Settings::put_IsWebMessageEnabled");
  }
  EventRegistrationToken token;
  const HRESULT added = view->add_WebMessageReceived(
      CORVANTIS_HANDLER(WebMessageReceivedEvent,
                        [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                          received(args);
                          return S_OK;
                        })
          .get(),
      &token);
  if (FAILED(added)) return goOnWithout(added, "ICoreWebView2::add_WebMessageReceived");
  // Set last, so a refused subscription leaves received and handBack idle.
  keeping_ = true;
}

// Only text is a table; anything else the page could send is ignored.
void Win32KeptTable::received(ICoreWebView2WebMessageReceivedEventArgs* args) {
  CoTaskText message;
  if (!keeping_ || FAILED(args->TryGetWebMessageAsString(&message.text)) || !message.text) return;
  if (table_.keep(tableText(message.text))) takeBack();
}

void Win32KeptTable::handBack(std::function<void()> reload) {
  // A script still registered runs for the next document as well, so a second is not added.
  if (!keeping_ || table_.empty() || !script_.empty()) return reload();
  // The answer comes asynchronously. Reloading before it could create the document without the
  // script, so reload waits in the handler.
  const HRESULT asked = view_->AddScriptToExecuteOnDocumentCreated(
      widen(table_.script()).c_str(),
      CORVANTIS_HANDLER(AddScriptToExecuteOnDocumentCreatedCompleted, [this, reload](HRESULT result,
                                                                                     LPCWSTR id) {
        if (FAILED(result) || !id) {
          goOnWithout(FAILED(result) ? result : E_POINTER,
                      "ICoreWebView2::AddScriptToExecuteOnDocumentCreated");
        } else {
          script_ = id;
        }
        reload();
        return S_OK;
      }).get());
  if (FAILED(asked)) {
    goOnWithout(asked, "ICoreWebView2::AddScriptToExecuteOnDocumentCreated");
    reload();
  }
}

void Win32KeptTable::takeBack() {
  if (script_.empty()) return;
  const HRESULT removed = view_->RemoveScriptToExecuteOnDocumentCreated(script_.c_str());
  // Cleared even when removal is refused, so the id is not used twice.
  script_.clear();
  if (FAILED(removed))
    goOnWithout(removed, "ICoreWebView2::RemoveScriptToExecuteOnDocumentCreated");
}

void Win32KeptTable::goOnWithout(HRESULT result, const char* call) {
  keeping_ = false;
  // exchange returns the old value, so the first failure alone is printed.
  if (std::exchange(without_, true)) return;
  std::cerr << "corvantis: going on without keeping the page's table for a failure of its "
               "process: "
            << CallFailed(call, result).what() << std::endl;
}

}  // namespace corvantis
