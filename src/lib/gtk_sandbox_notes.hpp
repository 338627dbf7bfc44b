#pragma once

#include <string>
#include <string_view>

namespace corvantis {

// WebKit's sandbox leaves a note for each page process it starts (the
// sandbox's description, bwrapinfo.json, for the desktop portal) in the
// user's runtime folder, under .flatpak/webkit-<this process's id>-<n>/,
// and never removes it. Removes every note of this process's page
// processes: call it when none of them runs (one has ended, the program ends).
void removeSandboxNotes();

// The path of a file among those notes, removed with them: for what a page
// process would otherwise keep in the user's folders.
std::string sandboxNoteFile(std::string_view name);

}  // namespace corvantis
