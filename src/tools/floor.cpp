// The start-up floor: the smallest GTK 3 + WebKitGTK program that shows a
// 1 KB page in a window set up as the desktop program's is (same window,
// same web context, sandbox, scheme and painting settings). Built only for
// `make measure-desktop`, which compares the program against it. Its one
// button changes colour on a click, as a tile does: the floor of answering one.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>

namespace {

// About 1 KB: a dark page with a heading in the calculator's orange, so the
// measuring tool sees it painted the same way.
constexpr const char* kPage = R"page(<!doctype html>
<html lang="en"><head><meta charset="UTF-8"><title>floor</title>
<style>
body { margin: 0; min-height: 100vh; background: #1a1a2e; color: #eaeaea;
  font-family: system-ui, sans-serif; line-height: 1.5; }
main { padding: 1rem; }
h1 { font-size: 1.5rem; line-height: 2rem; font-weight: 700; color: #ff8904; }
p { font-size: 0.875rem; color: #99a1af; }
button { position: fixed; left: 400px; top: 300px; width: 120px; height: 50px; border: 0;
  background: #1a1a2e; color: #eaeaea; }
button.on { background: #00a63e; }
</style></head>
<body><main>
<h1>Pelorin</h1>
<p>Traditional Standup Calculator</p>
<p>This page stands for the smallest thing the web view can show: a document
with a style sheet and a few lines of text, served from memory under the
program's own scheme. Comparing the calculator against it shows what the
calculator's own script, engine and drawing add to the start-up time and the
memory of the web view's processes. It holds no script, no engine and no
table: only what any page shown in this window costs.</p>
<button onclick="this.classList.toggle('on')">P1</button>
</main></body></html>
)page";

// Answers each request under the scheme with the same page, whatever its path. The stream reads
// kPage in place without copying it; the null destroy function is right because the text is a
// constant that lives as long as the program.
void serve(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage, std::strlen(kPage), nullptr);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(std::strlen(kPage)));
  webkit_uri_scheme_response_set_content_type(response, "text/html");
  webkit_uri_scheme_request_finish_with_response(request, response);
  // The request and the response hold their own references, so only the local ones are dropped
  // here.
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

int main() {
  // Unlike gtk_init, this returns false when no display can be opened, so the program can choose
  // its own exit status.
  if (!gtk_init_check(nullptr, nullptr)) return 101;
  // An ephemeral context keeps its website data in memory, so one run leaves no cache on disk to
  // speed up the next.
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  // The sandbox setting must come before the first web process is started.
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  // Must precede the load below, or the address would have no handler.
  webkit_web_context_register_uri_scheme(context, "corvantis", serve, nullptr, nullptr);

  GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, "Corvantis floor");
  gtk_window_set_default_size(window, 1200, 800);
  GdkGeometry minimum{};
  minimum.min_width = 900;
  minimum.min_height = 600;
  // Only the minimum fields are read, because GDK_HINT_MIN_SIZE is the only flag given; the window
  // opens at 1200x800 and shrinks to 900x600 at the least.
  gtk_window_set_geometry_hints(window, nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "window { background-color: #1a1a2e; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                 GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // Realizing creates the GdkWindow; before this, gtk_widget_get_window below would return null.
  gtk_widget_realize(GTK_WIDGET(window));
  // The page's #1a1a2e as fractions: 0x1a is 26, so 26 / 255 is about 0.102, and 0x2e is 46, about
  // 0.180. Window, web view and page share the colour, so no other one shows before the page is
  // painted.
  const GdkRGBA background{0x1a / 255.0, 0x1a / 255.0, 0x2e / 255.0, 1.0};
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_set_background_rgba(gtk_widget_get_window(GTK_WIDGET(window)), &background);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  // The context can only be set at construction, so it is passed as a property here.
  WebKitWebView* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
  webkit_web_view_set_background_color(view, &background);
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  webkit_web_view_load_uri(view, "corvantis://localhost/index.html");
  gtk_widget_show_all(GTK_WIDGET(window));
  gtk_window_present(window);
  // Blocks until the window is destroyed, when the handler connected above calls gtk_main_quit.
  gtk_main();
  return 0;
}
