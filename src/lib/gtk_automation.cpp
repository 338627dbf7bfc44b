/*
 * Hooks that let WebDriver tests drive the program's own window and watch its page. One hands the
 * existing view to automation sessions, one delays chosen files of the page's scheme, and one
 * records errors inside the page. The small structs carry state into GLib callbacks, which free
 * them through destroy notifiers or, for a delayed request, in the callback itself.
 */
#include "gtk_automation.hpp"

#include <string_view>

namespace corvantis {

namespace {

struct Driven {
  std::string productName;
  // Points to the caller's variable, not to the view, so it is read only when a session asks for a
  // view; the variable must still exist then.
  WebKitWebView* const* view;
};

void startSession(WebKitWebContext*, WebKitAutomationSession* session, Driven* driven) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, driven->productName.c_str());
  webkit_automation_session_set_application_info(session, info);
  // The session keeps its own reference, so this drops only ours.
  webkit_application_info_unref(info);
  // No destroy notifier here: driven belongs to the connection made in allowAutomation.
  g_signal_connect(session, "create-web-view",
                   G_CALLBACK(+[](WebKitAutomationSession*, Driven* d) { return *d->view; }),
                   driven);
}

struct Held {
  WebKitURISchemeRequestCallback serve;
  gpointer page;
  std::string path;  // held back when a file's path contains it
  guint milliseconds;
};

struct HeldRequest {
  Held* held;
  WebKitURISchemeRequest* request;
};

void serveOrHold(WebKitURISchemeRequest* request, gpointer data) {
  auto* held = static_cast<Held*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // An empty filter has to be tested first, since find would match it in every path. A null path
  // must not reach string_view.
  if (held->path.empty() || !path ||
      std::string_view(path).find(held->path) == std::string_view::npos) {
    held->serve(request, held->page);
    return;
  }
  // The request is answered after this function returns, so HeldRequest takes a reference that the
  // callback gives back.
  g_timeout_add(
      held->milliseconds,
      +[](gpointer waiting) {
        auto* r = static_cast<HeldRequest*>(waiting);
        r->held->serve(r->request, r->held->page);
        g_object_unref(r->request);
        delete r;
        // Runs once; a second call would use the deleted r.
        return G_SOURCE_REMOVE;
      },
      new HeldRequest{held, WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))});
}

}  // namespace

void serveHeldBack(WebKitWebContext* context, const char* scheme,
                   WebKitURISchemeRequestCallback serve, gpointer page) {
  const char* path = g_getenv("CORVANTIS_HOLD_BACK");
  const char* milliseconds = g_getenv("CORVANTIS_HOLD_BACK_MS");
  // Without a number the delay is 0, though a matching request still waits for a turn of the main
  // loop.
  auto* held =
      new Held{serve, page, path ? path : "",
               milliseconds ? static_cast<guint>(g_ascii_strtoull(milliseconds, nullptr, 10)) : 0};
  webkit_web_context_register_uri_scheme(
      context, scheme, serveOrHold, held, +[](gpointer h) { delete static_cast<Held*>(h); });
}

void allowAutomation(WebKitWebContext* context, const std::string& productName,
                     WebKitWebView* const* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect_data(
      context, "automation-started", G_CALLBACK(startSession), new Driven{productName, view},
      +[](gpointer driven, GClosure*) { delete static_cast<Driven*>(driven); }, GConnectFlags{});
}

void recordPageErrors(WebKitWebView* view) {
  // The original console.error is bound before it is replaced, so messages still reach the console
  // without the wrapper calling itself.
  static constexpr char kRecorder[] = R"(
    window.__pageErrors = [];
    const error = console.error.bind(console);
    console.error = (...parts) => { window.__pageErrors.push(parts.join(' ')); error(...parts); };
    document.addEventListener('securitypolicyviolation', (event) => {
      window.__pageErrors.push(`refused ${event.blockedURI.slice(0, 40)} (${event.violatedDirective})`);
    });
    window.addEventListener('error', (event) => { window.__pageErrors.push(String(event.message)); });
  )";
  // Injected at document start, so the list exists before the page's own scripts run; add it
  // before loading the page.
  WebKitUserScript* script =
      webkit_user_script_new(kRecorder, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
  webkit_user_script_unref(script);
}

}  // namespace corvantis
