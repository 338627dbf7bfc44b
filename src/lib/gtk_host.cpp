// The Linux host: a GTK 3 window holding a WebKitGTK web view. The page is
// served under the custom scheme "corvantis" straight from the packed page;
// the web view loads nothing from anywhere else.
//
// Build variants (compile definitions):
//   CORVANTIS_DEV_SERVER       the page comes from this URL (Vite's dev server)
//   CORVANTIS_ALLOW_AUTOMATION the test build that WebKitWebDriver can drive

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "gtk_automation.hpp"
#include "gtk_fatal_log.hpp"
#include "gtk_kept_table.hpp"
#include "gtk_option_menu.hpp"
#include "gtk_sandbox_notes.hpp"
#include "host.hpp"
#include "page_recovery.hpp"
#include "startup.hpp"

namespace corvantis {

namespace {

constexpr const char* kScheme = "corvantis";

#ifdef CORVANTIS_DEV_SERVER
constexpr std::string_view kOrigin = CORVANTIS_DEV_SERVER;
constexpr bool kDevelopment = true;
#else
constexpr std::string_view kOrigin = "corvantis://localhost/";
constexpr bool kDevelopment = false;
#endif

#ifdef CORVANTIS_ALLOW_AUTOMATION
constexpr bool kAutomation = true;
#else
constexpr bool kAutomation = false;
#endif

template <typename T>
struct Unref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, Unref<T>>;

// Hands the decompressed bytes to WebKit without a copy: the stream owns them.
GInputStream* streamOf(std::string&& body) {
  auto* owned = new std::string(std::move(body));
  GBytes* data = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
  g_bytes_unref(data);
  return stream;
}

void serve(WebKitURISchemeRequest* request, gpointer page) {
  // Exceptions must not unwind through WebKit's C frames.
  try {
    const char* path = webkit_uri_scheme_request_get_path(request);
    PageResponse answer =
        answerPageRequest(*static_cast<const PackedResourceTable*>(page), path ? path : "/");
    const auto length = static_cast<gint64>(answer.body.size());
    GObjectPtr<GInputStream> stream(streamOf(std::move(answer.body)));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), length));
    const std::string type(answer.contentType);
    webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
    // Set as headers too, or fetch() sees none; the policy keeps the page to
    // its own origin whatever it tries to load.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    soup_message_headers_append(headers, "Content-Security-Policy",
                                std::string(kPageContentSecurityPolicy).c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
  } catch (const std::exception& e) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, e.what());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
  }
}

bool isOwnOrigin(const char* uri) { return uri && std::string_view(uri).starts_with(kOrigin); }

// Only the page itself is ever shown: links elsewhere and new windows are refused.
gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                      gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && isOwnOrigin(uri)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

bool isZoomKey(guint key) {
  switch (key) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_minus:
    case GDK_KEY_0:
    case GDK_KEY_KP_Add:
    case GDK_KEY_KP_Subtract:
    case GDK_KEY_KP_0:
      return true;
    default:
      return false;
  }
}

gboolean swallowZoomKey(GtkWidget*, GdkEventKey* event, gpointer) {
  return (event->state & GDK_CONTROL_MASK) != 0 && isZoomKey(event->keyval);
}

gboolean swallowZoomWheel(GtkWidget*, GdkEventScroll* event, gpointer) {
  return (event->state & GDK_CONTROL_MASK) != 0;
}

gboolean noContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                       gpointer) {
  return TRUE;
}

// The X server has gone (it ended, or the connection broke). Xlib ends the
// process after this handler returns, so say why first; the web view's
// processes end on their own once their connection to this one closes.
int displayLost(Display*) {
  removeSandboxNotes();
  reportRunFailure("lost the connection to the display");
  _exit(kDisplayLost);
}

// WebKit starts a remote inspector, a listening socket, when its variables
// name an address. The release program talks to no other program, so they
// are dropped before the web context starts; the test and development
// builds keep them (WebKitWebDriver reaches the program that way).
void dropRemoteInspectorVariables() {
  gchar** names = g_listenv();
  for (gchar** name = names; *name; ++name) {
    if (g_str_has_prefix(*name, "WEBKIT_INSPECTOR")) g_unsetenv(*name);
  }
  g_strfreev(names);
}

std::string cssColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

GdkRGBA gdkColour(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
}

// The window's own background, from the moment it is mapped until the web
// view has something to show: the X server fills the new window with it
// before GTK has drawn anything, and GTK draws it until the view paints.
void paintWindowBackground(GtkWidget* window, std::uint32_t rgb) {
  GObjectPtr<GtkCssProvider> css(gtk_css_provider_new());
  const std::string rule = "window { background-color: " + cssColour(rgb) + "; }";
  gtk_css_provider_load_from_data(css.get(), rule.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window),
                                 GTK_STYLE_PROVIDER(css.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  gtk_widget_realize(window);
  const GdkRGBA colour = gdkColour(rgb);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_set_background_rgba(gtk_widget_get_window(window), &colour);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// The page asks for nothing outside its origin, and the policy refuses it if
// it tried; these keep WebKit from reaching out on its own beforehand: no name
// lookups ahead of links, no connections opened ahead of a hinted request.
void refuseSpeculativeRequests(WebKitSettings* settings) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string_view id = webkit_feature_get_identifier(feature);
    if (id == "LinkDNSPrefetch" || id.starts_with("LinkPreconnect") || id == "LinkPrefetch") {
      webkit_settings_set_feature_enabled(settings, feature, FALSE);
    }
  }
  webkit_feature_list_unref(features);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  webkit_settings_set_enable_dns_prefetching(settings, FALSE);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// JavaScriptCore collects the page's garbage only once about 100 MB has been
// allocated since the last collection, and its young-generation collections
// leave objects that die later piling up until a full one: the page keeps
// about 35 MB alive, yet its process swung between 100 and 210 MB over a
// night of clicks. A full collection after at most 32 MB allocated keeps it
// within a band (it pauses the page for a few milliseconds on this small
// heap). WebKit has no setting for this; the web process takes JavaScriptCore's
// options from the environment it inherits. Values set already are kept, to
// try others.
void boundPageGarbage() {
  g_setenv("JSC_useGenerationalGC", "false", FALSE);
  g_setenv("JSC_gcMaxHeapSize", "33554432", FALSE);
}

// The page's elements are freed only when a collection finds their script
// handles unreachable, and JavaScriptCore schedules collections by what the
// script allocates, not by what the elements hold: switching modes, which
// builds a panel anew, left the web process some 14 KiB larger each time.
// WebKit's memory pressure handling, checked every few seconds, releases what
// the process no longer needs (garbage, caches, freed pages) once it holds
// more than 45 MB, and more firmly, compiled code too, above 60 MB (the page
// starts at about 40 MB). No process is ever killed for its size.
WebKitWebContext* newWebContext() {
  WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pressure, 100);
  // The strict threshold first: the conservative one must stay below it.
  webkit_memory_pressure_settings_set_strict_threshold(pressure, 0.6);
  webkit_memory_pressure_settings_set_conservative_threshold(pressure, 0.45);
  webkit_memory_pressure_settings_set_poll_interval(pressure, 5);
  // Ephemeral: WebKit keeps its caches and storage in memory, so the
  // program writes no file.
  GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new_ephemeral());
  auto* context =
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data.get(),
                                      "memory-pressure-settings", pressure, nullptr));
  webkit_memory_pressure_settings_free(pressure);
  return context;
}

const char* terminationCause(WebKitWebProcessTerminationReason reason) {
  return reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory" : "crashed";
}

// The inner area a window can have on the work area (the screen less panels)
// of a monitor: the window manager's frame is not known before the window is
// shown, so room is left for a title bar and borders.
GdkRectangle roomOn(GdkMonitor* monitor) {
  constexpr int kFrameWidth = 16, kFrameHeight = 48;
  GdkRectangle work{};
  gdk_monitor_get_workarea(monitor, &work);
  return {0, 0, work.width - kFrameWidth, work.height - kFrameHeight};
}

// The monitor under the pointer, where GTK centres a new window.
GdkMonitor* monitorUnderPointer() {
  GdkDisplay* display = gdk_display_get_default();
  int x = 0, y = 0;
  gdk_device_get_position(gdk_seat_get_pointer(gdk_display_get_default_seat(display)), nullptr, &x,
                          &y);
  return gdk_display_get_monitor_at_point(display, x, y);
}

// The least size, cut to the room on the window's monitor so that the whole
// window stays reachable on a small screen (the page scrolls instead); set
// again when the window reaches another monitor or scale.
struct LeastSize {
  int width, height;
  GdkMonitor* monitor = nullptr;

  void holdTo(GtkWindow* window, GdkMonitor* on) {
    monitor = on;
    const GdkRectangle room = roomOn(on);
    GdkGeometry least{};
    least.min_width = std::min(width, room.width);
    least.min_height = std::min(height, room.height);
    gtk_window_set_geometry_hints(window, nullptr, &least, GDK_HINT_MIN_SIZE);
  }

  static void follow(GtkWidget* window, LeastSize* self) {
    GdkWindow* shown = gtk_widget_get_window(window);
    if (!shown) return;
    GdkMonitor* on = gdk_display_get_monitor_at_window(gdk_display_get_default(), shown);
    if (on && on != self->monitor) self->holdTo(GTK_WINDOW(window), on);
  }
};

class GtkHost final : public Host {
 public:
  void createApplication(const ApplicationDescription& description) override {
    endWithOwnLineOnFatalLog();
    // Painting is in software, which needs no compiled shaders; the graphics
    // library would otherwise keep a cache of them in the user's folders.
    g_setenv("MESA_SHADER_CACHE_DISABLE", "true", TRUE);
    // GStreamer, which WebKit starts in each page process (2.52 on), keeps a
    // record of the plugins it found in the user's cache folder; the page plays
    // no media, so the record is kept among the sandbox's notes and goes with them.
    g_setenv("GST_REGISTRY", sandboxNoteFile("gstreamer-registry.bin").c_str(), TRUE);
    boundPageGarbage();
    if (!gtk_init_check(nullptr, nullptr)) {
      throw HostError("cannot open a display (is there an X11 or Wayland session?)");
    }
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(displayLost);
    // Ended by a signal (Ctrl+C in its terminal, the session's TERM, a closed
    // terminal's HUP), the program ends its event loop as a closed window does,
    // so it leaves nothing behind either. The handlers are in place before the
    // web view starts its processes: a signal that comes before the loop runs
    // ends it as soon as it starts.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      g_unix_signal_add(
          signal,
          +[](gpointer) {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
          },
          nullptr);
    }
    if constexpr (!kDevelopment && !kAutomation) dropRemoteInspectorVariables();
    // The reverse-domain id names the program to the desktop (Wayland's app
    // id, X11's WM_CLASS instance), as the freedesktop conventions want.
    g_set_prgname(description.identifier.c_str());
    gdk_set_program_class(description.productName.c_str());
    g_set_application_name(description.productName.c_str());

    const RgbaImage& icon = description.windowIcon;
    GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_data(icon.pixels.data(), GDK_COLORSPACE_RGB,
                                                          TRUE, 8, icon.width, icon.height,
                                                          icon.width * 4, nullptr, nullptr));
    gtk_window_set_default_icon(pixbuf.get());

    // The web process runs in bubblewrap's sandbox, cut off from the user's
    // files.
    context_.reset(newWebContext());
    webkit_web_context_set_sandbox_enabled(context_.get(), TRUE);
    auto* page = const_cast<PackedResourceTable*>(&description.page);
    if constexpr (kAutomation) {
      serveHeldBack(context_.get(), kScheme, serve, page);
    } else {
      webkit_web_context_register_uri_scheme(context_.get(), kScheme, serve, page, nullptr);
    }
    if constexpr (kAutomation) allowAutomation(context_.get(), description.productName, &view_);
  }

  void createMainWindow(const MainWindowSettings& settings) override {
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, settings.title.c_str());
    GdkMonitor* monitor = monitorUnderPointer();
    const GdkRectangle room = roomOn(monitor);
    gtk_window_set_default_size(window, std::min(settings.width, room.width),
                                std::min(settings.height, room.height));
    leastSize_ = {settings.minWidth, settings.minHeight};
    leastSize_.holdTo(window, monitor);
    g_signal_connect(window, "configure-event",
                     G_CALLBACK(+[](GtkWidget* window, GdkEvent*, LeastSize* least) {
                       LeastSize::follow(window, least);
                       return FALSE;
                     }),
                     &leastSize_);
    g_signal_connect(window, "notify::scale-factor",
                     G_CALLBACK(+[](GtkWidget* window, GParamSpec*, LeastSize* least) {
                       least->monitor = nullptr;
                       LeastSize::follow(window, least);
                     }),
                     &leastSize_);
    if (settings.centred) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(window, settings.resizable);
    gtk_window_set_decorated(window, settings.systemFrame);
    paintWindowBackground(GTK_WIDGET(window), settings.background);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    keptTable_.listen(content.get());
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                         "user-content-manager", content.get(),
                                         "is-controlled-by-automation", kAutomation, nullptr));
    const GdkRGBA background = gdkColour(settings.background);
    webkit_web_view_set_background_color(view_, &background);
    // A page of tables and buttons paints fast enough in software; without
    // compositing the program needs about 140 MiB less memory.
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view_),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    refuseSpeculativeRequests(webkit_web_view_get_settings(view_));
    if constexpr (kAutomation) recordPageErrors(view_);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(decidePolicy), nullptr);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(pageProcessEnded), this);
    // WebKitGTK draws a drop-down's open list as a light native pop-up; this
    // one takes the page's theme colours.
    g_signal_connect(view_, "show-option-menu", G_CALLBACK(showOptionMenu), nullptr);
    // A page (or WebDriver) closing its window closes the program's.
    g_signal_connect_swapped(view_, "close", G_CALLBACK(gtk_widget_destroy), window);
    if (!settings.zoomShortcuts) {
      g_signal_connect(window, "key-press-event", G_CALLBACK(swallowZoomKey), nullptr);
      g_signal_connect(view_, "scroll-event", G_CALLBACK(swallowZoomWheel), nullptr);
    }
    if constexpr (kDevelopment) {
      webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(view_), TRUE);
    } else {
      g_signal_connect(view_, "context-menu", G_CALLBACK(noContextMenu), nullptr);
    }

    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view_));
    pageUri_ = std::string(kOrigin) + settings.page;
    webkit_web_view_load_uri(view_, pageUri_.c_str());
    gtk_widget_show_all(GTK_WIDGET(window));
    if (settings.focused) gtk_window_present(window);
  }

  void runEventLoop() override {
    gtk_main();
    removeSandboxNotes();
    if (!failure_.empty()) throw HostError(failure_);
  }

 private:
  static void pageProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                               GtkHost* self) {
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    removeSandboxNotes();
    if (self->recovery_.pageProcessEnded(PageRecovery::Clock::now()) ==
        PageRecovery::Action::giveUp) {
      self->failure_ = PageRecovery::giveUpReason();
      gtk_main_quit();
      return;
    }
    std::cerr << PageRecovery::reloadNotice(terminationCause(reason)) << std::endl;
    self->keptTable_.handBack();
    // Loaded from within this signal, the new page paints but its scripts never
    // run: it stays the inert first state. From the main loop it comes alive.
    g_idle_add(
        +[](gpointer host) {
          auto* self = static_cast<GtkHost*>(host);
          webkit_web_view_load_uri(self->view_, self->pageUri_.c_str());
          return G_SOURCE_REMOVE;
        },
        self);
  }

  GObjectPtr<WebKitWebContext> context_;
  WebKitWebView* view_ = nullptr;  // owned by its window
  LeastSize leastSize_{0, 0};
  std::string pageUri_;
  PageRecovery recovery_;
  GtkKeptTable keptTable_;  // what the player had, for the page after its process died
  std::string failure_;     // why the event loop was stopped, if it was
};

}  // namespace

std::unique_ptr<Host> makePlatformHost() { return std::make_unique<GtkHost>(); }

}  // namespace corvantis
