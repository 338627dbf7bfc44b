#include "gtk_option_menu.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace corvantis {

namespace {

constexpr const char* kMenuName = "corvantis-options";

// The page's theme tokens the list is drawn in: its background, gray 100
// text, gray 600 border and pointer highlight, gray 700 for the option in
// force, gray 500 for a disabled one. They are read from the page when a list
// opens, so the list follows whichever theme the page is in (the system may
// ask it for more contrast).
constexpr std::array kTokens{"--page-bg", "--gray-100", "--gray-600", "--gray-700", "--gray-500"};

// Runs in a world of its own, apart from the page's scripts. The tokens may be
// written in any CSS colour form (oklch, for one); a pixel painted in each
// gives its sRGB value, which GTK's style sheets understand.
constexpr const char* kReadTokens = R"(((tokens) => {
  const root = getComputedStyle(document.documentElement);
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 1;
  const paint = canvas.getContext('2d', { willReadFrequently: true });
  return tokens.map((token) => {
    paint.clearRect(0, 0, 1, 1);
    paint.fillStyle = '#00000000';
    paint.fillStyle = root.getPropertyValue(token).trim();
    paint.fillRect(0, 0, 1, 1);
    const [r, g, b, a] = paint.getImageData(0, 0, 1, 1).data;
    return a === 255 ? '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('') : '';
  }).join(' ');
})([)";

constexpr const char* kWorld = "corvantis-host";

std::string readTokensScript() {
  std::string script = kReadTokens;
  for (std::size_t i = 0; i < kTokens.size(); ++i) {
    script += (i ? ", '" : "'") + std::string(kTokens[i]) + "'";
  }
  return script + "])";
}

bool isColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (char c : text.substr(1)) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The list's style sheet from the page's answer: one #rrggbb colour per token,
// separated by spaces; anything else gives no style sheet.
std::string menuCss(std::string_view answer) {
  std::array<std::string, kTokens.size()> colour;
  for (auto& c : colour) {
    const std::size_t end = std::min(answer.find(' '), answer.size());
    c = answer.substr(0, end);
    if (!isColour(c)) return {};
    answer.remove_prefix(std::min(end + 1, answer.size()));
  }
  if (!answer.empty()) return {};
  const auto& [background, text, border, inForce, disabled] = colour;
  return "#corvantis-options { background-color: " + background + "; color: " + text +
         "; border: 1px solid " + border + "; padding: 2px 0; font-size: 14px; }\n" +
         "#corvantis-options menuitem { color: " + text + "; padding: 4px 12px; }\n" +
         "#corvantis-options menuitem.in-force { background-color: " + inForce + "; }\n" +
         "#corvantis-options menuitem:hover { background-color: " + border + "; }\n" +
         "#corvantis-options menuitem:disabled { color: " + disabled + "; }\n";
}

// Screen-wide, but every rule names the list's menu, so nothing else changes.
// Loaded again only when the page's colours change.
void styleMenus(const std::string& css) {
  static GtkCssProvider* provider = nullptr;
  static std::string loaded;
  if (css.empty() || css == loaded) return;
  if (!provider) {
    provider = gtk_css_provider_new();
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  loaded = css;
}

// A drop-down's list from the page's asking until it has closed; the page's
// option list outlives the menu that shows it.
struct OpenList {
  WebKitWebView* view;
  WebKitOptionMenu* options;
  GdkEvent* trigger;
  GdkRectangle box;
  GtkWidget* menu = nullptr;  // once shown
  bool closedByPage = false;

  ~OpenList() {
    g_signal_handlers_disconnect_by_data(options, this);
    g_object_unref(options);
    g_object_unref(view);
    gdk_event_free(trigger);
    if (menu) gtk_widget_destroy(menu);
  }
};

void choose(GtkMenuItem* item, OpenList* list) {
  const auto index = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "option-index"));
  webkit_option_menu_activate_item(list->options, index);
}

// The menu is deactivated before the chosen item is activated: close the
// page's list afterwards, from the main loop.
gboolean closeList(gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  webkit_option_menu_close(list->options);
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

// The page closed its list itself (the drop-down went away), perhaps before
// the menu was shown.
void pageClosedList(WebKitOptionMenu*, OpenList* list) {
  if (list->menu) {
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(list->menu));
  } else {
    list->closedByPage = true;
  }
}

void showMenu(OpenList* list) {
  GtkWidget* menu = list->menu = gtk_menu_new();
  gtk_widget_set_name(menu, kMenuName);
  gtk_widget_set_size_request(menu, list->box.width, -1);
  gtk_menu_set_reserve_toggle_size(GTK_MENU(menu), FALSE);
  gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(list->view), nullptr);

  GtkWidget* inForce = nullptr;
  const guint count = webkit_option_menu_get_n_items(list->options);
  for (guint i = 0; i < count; ++i) {
    WebKitOptionMenuItem* option = webkit_option_menu_get_item(list->options, i);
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
  gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(GTK_WIDGET(list->view)), &list->box,
                         GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST, list->trigger);
  // GTK shows no menu when it cannot take the pointer and keyboard (another
  // program holds them for a moment, as a window manager does around a click).
  // Selecting an item would then set up a grab on the hidden menu that takes
  // every later click and key press from the window: close the page's list
  // instead, and the next click on the drop-down opens it again.
  if (!gtk_widget_get_visible(menu)) {
    closeList(list);
    return;
  }
  if (inForce) gtk_menu_shell_select_item(GTK_MENU_SHELL(menu), inForce);
}

// The page's colours have been read (or could not be: the list then keeps the
// colours read last).
void tokensRead(GObject* view, GAsyncResult* result, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  if (JSCValue* answer =
          webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr)) {
    if (jsc_value_is_string(answer)) {
      gchar* text = jsc_value_to_string(answer);
      styleMenus(menuCss(text));
      g_free(text);
    }
    g_object_unref(answer);
  }
  if (list->closedByPage) {
    delete list;
  } else if (!gtk_widget_get_mapped(GTK_WIDGET(list->view))) {
    closeList(list);  // the window went meanwhile
  } else {
    showMenu(list);
  }
}

}  // namespace

gboolean showOptionMenu(WebKitWebView* view, WebKitOptionMenu* options, GdkEvent* event,
                        GdkRectangle* box, gpointer) {
  auto* list =
      new OpenList{WEBKIT_WEB_VIEW(g_object_ref(view)), WEBKIT_OPTION_MENU(g_object_ref(options)),
                   triggerOf(event, view), *box};
  g_signal_connect(options, "close", G_CALLBACK(pageClosedList), list);
  static const std::string script = readTokensScript();
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, kWorld, nullptr, nullptr,
                                      tokensRead, list);
  return TRUE;
}

}  // namespace corvantis
