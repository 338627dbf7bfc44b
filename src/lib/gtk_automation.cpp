#include "gtk_automation.hpp"

namespace corvantis {

namespace {

struct Driven {
  std::string productName;
  WebKitWebView* const* view;
};

void startSession(WebKitWebContext*, WebKitAutomationSession* session, Driven* driven) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, driven->productName.c_str());
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view",
                   G_CALLBACK(+[](WebKitAutomationSession*, Driven* d) { return *d->view; }),
                   driven);
}

}  // namespace

void allowAutomation(WebKitWebContext* context, const std::string& productName,
                     WebKitWebView* const* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect_data(
      context, "automation-started", G_CALLBACK(startSession), new Driven{productName, view},
      +[](gpointer driven, GClosure*) { delete static_cast<Driven*>(driven); }, GConnectFlags{});
}

void recordPageErrors(WebKitWebView* view) {
  static constexpr char kRecorder[] = R"(
    window.__pageErrors = [];
    const error = console.error.bind(console);
    console.error = (...parts) => { window.__pageErrors.push(parts.join(' ')); error(...parts); };
    document.addEventListener('securitypolicyviolation', (event) => {
      window.__pageErrors.push(`refused ${event.blockedURI.slice(0, 40)} (${event.violatedDirective})`);
    });
    window.addEventListener('error', (event) => { window.__pageErrors.push(String(event.message)); });
  )";
  WebKitUserScript* script =
      webkit_user_script_new(kRecorder, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
  webkit_user_script_unref(script);
}

}  // namespace corvantis
