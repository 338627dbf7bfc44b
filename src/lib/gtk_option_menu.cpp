#include "gtk_option_menu.hpp"

namespace corvantis {

namespace {

constexpr const char* kMenuName = "corvantis-options";

// The page's theme: page background, gray 100 text, gray 600 border and
// pointer highlight, gray 700 for the option in force, gray 500 for a
// disabled one; small text as in the page's input fields.
constexpr const char* kMenuCss = R"(
#corvantis-options {
  background-color: #1a1a2e;
  color: #f3f4f6;
  border: 1px solid #4a5565;
  padding: 2px 0;
  font-size: 14px;
}
#corvantis-options menuitem { color: #f3f4f6; padding: 4px 12px; }
#corvantis-options menuitem.in-force { background-color: #364153; }
#corvantis-options menuitem:hover { background-color: #4a5565; }
#corvantis-options menuitem:disabled { color: #6a7282; }
)";

void addMenuStyle() {
  static bool added = false;
  if (added) return;
  added = true;
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kMenuCss, -1, nullptr);
  // Screen-wide, but every rule names the list's menu, so nothing else changes.
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

// The page's option list outlives the menu that shows it, and is closed once
// the menu has gone.
struct OpenList {
  WebKitOptionMenu* options;
  GtkWidget* menu;
};

void choose(GtkMenuItem* item, OpenList* list) {
  const auto index = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "option-index"));
  webkit_option_menu_activate_item(list->options, index);
}

// The menu is deactivated before the chosen item is activated: close the
// page's list afterwards, from the main loop.
gboolean closeList(gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  g_signal_handlers_disconnect_by_data(list->options, list);
  webkit_option_menu_close(list->options);
  g_object_unref(list->options);
  gtk_widget_destroy(list->menu);
  delete list;
  return G_SOURCE_REMOVE;
}

void menuClosed(GtkMenuShell*, OpenList* list) { g_idle_add(closeList, list); }

// The event that opened the list. A list opened from the keyboard comes
// without one, yet the menu takes its device from it to grab the input (GTK
// warns without); a key press on the view's window, from the seat's keyboard,
// stands in.
GdkEvent* triggerOf(GdkEvent* event, WebKitWebView* view) {
  if (event) return gdk_event_copy(event);
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view));
  GdkEvent* trigger = gdk_event_new(GDK_KEY_PRESS);
  trigger->key.window = GDK_WINDOW(g_object_ref(window));
  trigger->key.time = GDK_CURRENT_TIME;
  gdk_event_set_device(
      trigger, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(window))));
  return trigger;
}

// The page closed its list itself (the drop-down went away).
void pageClosedList(WebKitOptionMenu*, OpenList* list) {
  gtk_menu_shell_deactivate(GTK_MENU_SHELL(list->menu));
}

}  // namespace

gboolean showOptionMenu(WebKitWebView* view, WebKitOptionMenu* options, GdkEvent* event,
                        GdkRectangle* box, gpointer) {
  addMenuStyle();
  GtkWidget* menu = gtk_menu_new();
  gtk_widget_set_name(menu, kMenuName);
  gtk_widget_set_size_request(menu, box->width, -1);
  gtk_menu_set_reserve_toggle_size(GTK_MENU(menu), FALSE);
  gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(view), nullptr);
  auto* list = new OpenList{WEBKIT_OPTION_MENU(g_object_ref(options)), menu};

  GtkWidget* inForce = nullptr;
  const guint count = webkit_option_menu_get_n_items(options);
  for (guint i = 0; i < count; ++i) {
    WebKitOptionMenuItem* option = webkit_option_menu_get_item(options, i);
    GtkWidget* item = gtk_menu_item_new_with_label(webkit_option_menu_item_get_label(option));
    gtk_widget_set_sensitive(item, webkit_option_menu_item_is_enabled(option) &&
                                       !webkit_option_menu_item_is_group_label(option));
    if (webkit_option_menu_item_is_selected(option)) {
      gtk_style_context_add_class(gtk_widget_get_style_context(item), "in-force");
      inForce = item;
    }
    g_object_set_data(G_OBJECT(item), "option-index", GUINT_TO_POINTER(i));
    g_signal_connect(item, "activate", G_CALLBACK(choose), list);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_widget_show_all(menu);
  g_signal_connect(menu, "deactivate", G_CALLBACK(menuClosed), list);
  g_signal_connect(options, "close", G_CALLBACK(pageClosedList), list);

  GdkEvent* trigger = triggerOf(event, view);
  gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(GTK_WIDGET(view)), box,
                         GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
  gdk_event_free(trigger);
  if (inForce) gtk_menu_shell_select_item(GTK_MENU_SHELL(menu), inForce);
  return TRUE;
}

}  // namespace corvantis
