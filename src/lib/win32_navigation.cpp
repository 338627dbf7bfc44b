/*
 * Keeps the web view on one origin by hooking two events: the start of a navigation and the
 * request for a new window. The handlers outlive the call, so the characters origin views must
 * outlive them too.
 */
#include "win32_navigation.hpp"

#include <string>

#include "win32_com.hpp"
#include "win32_text.hpp"

namespace corvantis {

void holdToOrigin(ICoreWebView2* view, std::string_view origin, const Guard& guard) {
  EventRegistrationToken token;
  check(view->add_NavigationStarting(
            CORVANTIS_HANDLER(
                NavigationStartingEvent,
                [origin, guard](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
                  CoTaskText uri;
                  const HRESULT got = args->get_Uri(&uri.text);
                  // A null address counts as empty text. This is a plain prefix match, so origin
                  // needs its closing slash to shut out longer host names.
                  if (FAILED(got) || !narrow(uri.text ? uri.text : L"").starts_with(origin)) {
                    args->put_Cancel(TRUE);
                  }
                  // Cancelling comes first, so it stands whatever guard does with the error.
                  return guard(
                      [&] { check(got, "ICoreWebView2NavigationStartingEventArgs::get_Uri"); });
                })
                .get(),
            &token),
        "ICoreWebView2::add_NavigationStarting");
  check(view->add_NewWindowRequested(
            CORVANTIS_HANDLER(NewWindowRequestedEvent,
                              [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
                                return args->put_Handled(TRUE);
                              })
                .get(),
            &token),
        "ICoreWebView2::add_NewWindowRequested");
}

}  // namespace corvantis
