#include "gtk_sandbox_notes.hpp"

#include <glib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace corvantis {

namespace {

std::filesystem::path notesFolder() {
  return std::filesystem::path(g_get_user_runtime_dir()) / ".flatpak";
}

// How the name of each of this process's notes begins.
std::string ours() { return "webkit-" + std::to_string(getpid()) + "-"; }

}  // namespace

void removeSandboxNotes() {
  const std::filesystem::path notes = notesFolder();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(notes, error)) {
    if (entry.path().filename().string().starts_with(ours())) {
      std::filesystem::remove_all(entry.path(), error);
    }
  }
  // The folder of the notes too, if no other program keeps notes there.
  std::filesystem::remove(notes, error);
}

std::string sandboxNoteFile(std::string_view name) {
  return (notesFolder() / (ours() + std::string(name))).string();
}

}  // namespace corvantis
