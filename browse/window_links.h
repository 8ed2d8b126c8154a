// How a browsing window opens another window of the program: through the
// program's actions, answering "not available" where the program has no such
// window, and for files through the file details dispatch, so that the file
// details window never opens for a file that has no details.
#pragma once

#include <cstdint>
#include <string>

#include "browse/main_window_actions.h"

namespace quillon {

struct Session;

// kind's window on file and proc; the program's message when it has none.
void OpenOrTell(Session& session, MainWindowActions& actions, WindowKind kind, int32_t file,
                int32_t proc);

// The hypertext viewer at file's proc, identifier highlighted (empty: none):
// the one way into the viewer for every window. Only a Basic file saved as
// text has a text to show.
void OpenHypertext(Session& session, MainWindowActions& actions, int32_t file, int32_t proc,
                   const std::string& identifier = "");

// The file details window of file, or the dispatch's message about it.
void OpenFileDetails(Session& session, MainWindowActions& actions, int32_t file);

}  // namespace quillon
