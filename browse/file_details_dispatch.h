// Whether a file chosen in the main window's file list can have its details
// shown at all, and what the user is told when it cannot.
#pragma once

#include <cstdint>
#include <string>

namespace quillon {

struct Session;

enum class FileDetailsRoute {
  kDetails,      // the window or the report, as the command asks
  kPictureList,  // an FRX file: the list of its pictures instead
  kMessage,      // nothing to show; tell the user why
};

struct FileDetailsDispatch {
  FileDetailsRoute route = FileDetailsRoute::kDetails;
  std::string message;  // with the information icon, for kMessage
};

// file is a table index from 1; the caller has made sure one is selected.
FileDetailsDispatch DispatchFileDetails(const Session& session, int32_t file);

}  // namespace quillon
