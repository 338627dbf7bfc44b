#include "gtk_fatal_log.hpp"

#include <glib.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "gtk_sandbox_notes.hpp"
#include "startup.hpp"

namespace corvantis {

namespace {

// The sandbox program WebKit starts its page processes in.
constexpr const char* kSandbox = "/usr/bin/bwrap";

// Whether the sandbox can start here: some systems refuse the namespaces it
// needs (an ordinary user's where unprivileged user namespaces are blocked; a
// user namespace to anyone inside a chroot). Asked for the namespaces WebKit
// asks for when it starts a page process, and no others, so that the answer
// is the one WebKit got; bubblewrap adds a user namespace itself where the
// caller needs one.
bool sandboxStarts() {
  const char* probe[] = {
      kSandbox, "--unshare-uts", "--unshare-pid", "--unshare-net", "--ro-bind", "/",
      "/",      "true",          nullptr};
  gint status = 0;
  return g_spawn_sync(
             nullptr, const_cast<char**>(probe), nullptr,
             static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
             nullptr, nullptr, nullptr, nullptr, &status, nullptr) &&
         g_spawn_check_wait_status(status, nullptr);
}

// WebKit's message for a page process gone before it said who it is: it
// reads the process's id from it (WebKitGTK 2.50), or its credentials (2.52).
bool goneBeforeItSaidWhoItIs(std::string_view message) {
  return message.starts_with("readPIDFromPeer") ||
         message.starts_with("Connection: failed to receive credentials");
}

std::string failureOf(std::string_view message) {
  if (!goneBeforeItSaidWhoItIs(message)) return "the web view failed: " + std::string(message);
  if (!sandboxStarts()) {
    return "the system refuses to start the web view's sandbox, which is not turned off, for "
           "safety";
  }
  return "the page's web process ended while it was starting";
}

GLogWriterOutput writeLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
  if ((level & G_LOG_LEVEL_ERROR) == 0) return g_log_writer_default(level, fields, count, nullptr);
  // The library's own line first, for whoever reads further.
  g_log_writer_standard_streams(level, fields, count, nullptr);
  std::string_view message;
  for (gsize i = 0; i < count; ++i) {
    if (std::string_view(fields[i].key) == "MESSAGE" && fields[i].value) {
      message = fields[i].length < 0 ? std::string_view(static_cast<const char*>(fields[i].value))
                                     : std::string_view(static_cast<const char*>(fields[i].value),
                                                        static_cast<std::size_t>(fields[i].length));
    }
  }
  reportRunFailure(failureOf(message));
  removeSandboxNotes();
  _exit(kStartupFailure);
}

}  // namespace

void endWithOwnLineOnFatalLog() { g_log_set_writer_func(writeLog, nullptr, nullptr); }

}  // namespace corvantis
