#include "gtk_sandbox_notes.hpp"

#include <glib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace corvantis {

void removeSandboxNotes() {
  const std::filesystem::path notes = std::filesystem::path(g_get_user_runtime_dir()) / ".flatpak";
  const std::string ours = "webkit-" + std::to_string(getpid()) + "-";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(notes, error)) {
    if (entry.path().filename().string().starts_with(ours)) {
      std::filesystem::remove_all(entry.path(), error);
    }
  }
  // The folder of the notes too, if no other program keeps notes there.
  std::filesystem::remove(notes, error);
}

}  // namespace corvantis
