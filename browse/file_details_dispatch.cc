// The file details dispatch: analysed text files and libraries have details;
// binary files, resources, custom controls and unread files have a message.
#include "browse/file_details_dispatch.h"

#include "analysis/session.h"
#include "platform/codepage.h"
#include "shell/paths.h"

namespace quillon {

bool IsAnalysedFile(const FileRecord& file) {
  return file.IsBasic && (file.FirstProc > 0 || file.IsBinary);
}

int32_t FirstProcedureOf(const Session& session, int32_t file) {
  // An index outside the table gives 0, the same answer as a file without procedures, so a caller
  // has one value to test.
  if (file < 1 || file > session.files.FileCount) return 0;
  const FileRecord& record = session.files[file];
  if (record.IsBasic && !record.IsBinary) return record.FirstProc;
  if (!record.IsDeclaredLibrary) return 0;
  // A library is found by scanning the procedure table from 1, so the lowest matching index is
  // returned.
  for (int32_t i = 1; i <= session.tables.ProcCount; ++i) {
    if (session.tables.Procs[i].FileIndex == file) return i;
  }
  return 0;
}

FileDetailsDispatch DispatchFileDetails(const Session& session, int32_t file) {
  const FileRecord& f = session.files[file];
  if (f.IsDeclaredLibrary || IsAnalysedFile(f)) {
    // A declared library gets its details even when its record is marked binary; only a binary
    // Basic file is refused here.
    if (f.IsBinary && !f.IsDeclaredLibrary) {
      return {FileDetailsRoute::kMessage,
              "Please switch to Visual Basic, save this file in text format and try again."};
    }
    return {};
  }
  // Lower case makes the comparisons below fit names such as PICS.FRX as well.
  const std::string extension = ToLower1252(ExtensionPart(f.Name));
  if (extension == "frx") return {FileDetailsRoute::kPictureList, ""};
  if (extension == "res") {
    return {FileDetailsRoute::kMessage, "Sorry, no information available on resource files!"};
  }
  if (extension == "vbx" || extension == "ocx") {
    return {FileDetailsRoute::kMessage, "Sorry, no information available on VBX or OCX files!"};
  }
  // Analysed files have returned above, so this text is only for phase 0. In a later phase the
  // same extensions fall through to the general message.
  if ((extension == "bas" || extension == "frm" || extension == "txt" || extension == "glb") &&
      session.run.AnalysisPhase == 0) {
    return {FileDetailsRoute::kMessage, "This file has not been analyzed yet."};
  }
  return {FileDetailsRoute::kMessage, "Sorry, no information available on this file!"};
}

}  // namespace quillon
