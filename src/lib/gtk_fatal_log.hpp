#pragma once

namespace corvantis {

// GLib ends a program on an error-level log message with a breakpoint trap.
// WebKit logs one when a page process it starts is gone before it has said
// who it is: the process died at once, or the system refused the sandbox it
// runs in. From this call on, such a message ends the program with its own
// failure line, naming which of the two it was, and the failure status.
void endWithOwnLineOnFatalLog();

}  // namespace corvantis
