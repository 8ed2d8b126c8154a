// Whether a file chosen in the main window's file list can have its details
// shown at all, and what the user is told when it cannot.
#pragma once

#include <cstdint>
#include <string>

namespace quillon {

struct Session;
struct FileRecord;

enum class FileDetailsRoute {
  kDetails,      // the window or the report, as the command asks
  kPictureList,  // an FRX file: the list of its pictures instead
  kMessage,      // nothing to show; tell the user why
};

struct FileDetailsDispatch {
  FileDetailsRoute route = FileDetailsRoute::kDetails;
  std::string message;  // with the information icon, for kMessage
};

// A Basic file the first pass read: every text file it read has a
// declarations record, and it marks the binary ones it met.
bool IsAnalysedFile(const FileRecord& file);

// The file's first procedure: the one its record names for a text file the
// first pass read; for a library of a Declare the first procedure of the
// table whose file it is; 0 when it has none.
int32_t FirstProcedureOf(const Session& session, int32_t file);

// file is a table index from 1; the caller has made sure one is selected.
FileDetailsDispatch DispatchFileDetails(const Session& session, int32_t file);

}  // namespace quillon
