/*
 * Keeps the page's text messages in a table and, on request, injects that table into later page
 * loads as a user script paired with a style sheet. listen must come before handBack, which works
 * through the manager stored there. Messages reach received, which withdraws the pair once keep
 * returns true.
 */
#include "gtk_kept_table.hpp"

#include <glib.h>

#include <string_view>

namespace corvantis {

void GtkKeptTable::listen(WebKitUserContentManager* manager) {
  manager_ = manager;
  // Connected before the channel is registered, so no message arrives unheard.
  g_signal_connect(manager, "script-message-received::table",
                   G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result,
                                  GtkKeptTable* self) {
                     self->received(webkit_javascript_result_get_js_value(result));
                   }),
                   this);
  webkit_user_content_manager_register_script_message_handler(manager, "table");
}

void GtkKeptTable::received(JSCValue* message) {
  // Only text is a table; anything else the page could send is ignored.
  if (!jsc_value_is_string(message)) return;
  GBytes* bytes = jsc_value_to_string_as_bytes(message);
  gsize length = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &length));
  // The view borrows the memory of bytes, so the unref has to wait until keep returns.
  if (table_.keep(std::string_view(data, length))) takeBack();
  g_bytes_unref(bytes);
}

void GtkKeptTable::handBack() {
  // Without this, a second call would leak the earlier pair and leave both scripts installed.
  takeBack();
  if (table_.empty()) return;
  script_ = webkit_user_script_new(table_.script().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager_, script_);
  // The first state is inert until the page has taken it over.
  hideFirstState_ = webkit_user_style_sheet_new("#root[inert] { visibility: hidden !important; }",
                                                WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(manager_, hideFirstState_);
}

void GtkKeptTable::takeBack() {
  // Both pointers are set and cleared together, so testing one covers the pair.
  if (!script_) return;
  webkit_user_content_manager_remove_script(manager_, script_);
  webkit_user_script_unref(script_);
  script_ = nullptr;
  webkit_user_content_manager_remove_style_sheet(manager_, hideFirstState_);
  webkit_user_style_sheet_unref(hideFirstState_);
  hideFirstState_ = nullptr;
}

}  // namespace corvantis
