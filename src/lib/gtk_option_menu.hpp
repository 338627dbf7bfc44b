#pragma once

#include <webkit2/webkit2.h>

namespace corvantis {

// The view's "show-option-menu" handler: shows a drop-down's list as a menu
// in the colours of the page's theme, read from the page as the list opens
// (WebKitGTK's own is a light native pop-up, which ignores the page's colour
// scheme), and hands the choice back to the page. The window's frame keeps
// the system's theme.
gboolean showOptionMenu(WebKitWebView* view, WebKitOptionMenu* options, GdkEvent* event,
                        GdkRectangle* box, gpointer);

}  // namespace corvantis
