// Links between the browsing windows.
#include "browse/window_links.h"

#include "analysis/session.h"
#include "browse/file_details_dispatch.h"
#include "platform/platform.h"
#include "platform/ui.h"

namespace quillon {

// The three functions end either in a window opened through MainWindowActions or in a message box,
// and return nothing, so a caller can't tell which happened. OpenFileDetails hands its window
// requests to OpenOrTell, which passes file and proc on unchecked.
void OpenOrTell(Session& session, MainWindowActions& actions, WindowKind kind, int32_t file,
                int32_t proc) {
  if (actions.OpenWindow(kind, file, proc)) return;
  session.platform.ui->Message(kWindowNotAvailable, "", Icon::kInformation, Buttons::kOk);
}

void OpenHypertext(Session& session, MainWindowActions& actions, int32_t file, int32_t proc,
                   const std::string& identifier) {
  // The range tests must stay first: they short-circuit, so session.files is indexed only from 1
  // to FileCount. With FileCount 3, files 0 and 4 get the message without a lookup.
  if (file < 1 || file > session.files.FileCount || !session.files[file].IsBasic ||
      session.files[file].IsBinary) {
    session.platform.ui->Message("Only Basic files saved as text can be viewed as hypertext", "",
                                 Icon::kExclamation, Buttons::kOk);
    return;
  }
  if (actions.OpenHypertext(file, proc, identifier)) return;
  session.platform.ui->Message(kWindowNotAvailable, "", Icon::kInformation, Buttons::kOk);
}

void OpenFileDetails(Session& session, MainWindowActions& actions, int32_t file) {
  // Unlike OpenHypertext, a number out of range ends here silently, before the dispatch sees it.
  if (file < 1 || file > session.files.FileCount) return;
  FileDetailsDispatch dispatch = DispatchFileDetails(session, file);
  switch (dispatch.route) {
    case FileDetailsRoute::kMessage:
      session.platform.ui->Message(dispatch.message, "", Icon::kInformation, Buttons::kOk);
      return;
    case FileDetailsRoute::kPictureList:
      return OpenOrTell(session, actions, WindowKind::kPictureList, file, 0);
    case FileDetailsRoute::kDetails:
      return OpenOrTell(session, actions, WindowKind::kFileDetails, file, 0);
  }
}

}  // namespace quillon
