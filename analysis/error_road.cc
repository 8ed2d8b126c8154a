// Abort/Retry/Ignore after an internal error, and the table dumps.
#include "analysis/error_road.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string_view>

#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"

namespace quillon {

namespace {

// Turns whatever a step of the analysis throws into a question to the user, and loops for as long
// as the answer is Retry. RunStep takes the title from ErrorText and the text from FailureMessage,
// which for the later steps calls DumpTables first, so the dump has been tried before the user
// answers. DumpTables builds four texts from session.tables in memory and then writes them one by
// one. A retry that fails dumps again, and the lists are opened truncated, so they show the latest
// failure.
bool WriteList(FileSystem& fs, const std::string& path, const std::string& text) {
  std::string error;
  auto out = fs.OpenWrite(path, OpenMode::kTruncate, &error);
  if (!out) return false;
  bool ok = out->Write(text);
  // Close stands first so that the file is closed even after a failed write.
  return out->Close() && ok;
}

void AddLine(std::string& text, std::string_view line) {
  text.append(TrimRight(line));
  text.append("\r\n");
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  char last = directory.back();
  if (last == '/' || last == '\\') return directory + name;
  return directory + "/" + name;
}

}  // namespace

std::string ErrorText(const std::exception& error) {
  // The two known types are tested before what(), whose wording for them depends on the standard
  // library.
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "Out of memory";
  if (dynamic_cast<const std::out_of_range*>(&error)) return "Subscript out of range";
  std::string text = error.what();
  return text.empty() ? "Internal error" : text;
}

std::string DumpDirectory(const Session& session) {
  const Environment& env = session.platform.env;
  const std::string& settings = env.settings_file;
  size_t slash = settings.find_last_of("/\\");
  // "/etc/q.ini" gives "/etc"; "/q.ini" has its slash at 0, where substr would give an empty
  // string, hence "/". A bare file name falls through to current_dir.
  if (slash != std::string::npos) return slash == 0 ? "/" : settings.substr(0, slash);
  return env.current_dir;
}

bool DumpTables(Session& session, const std::string& directory) {
  FileSystem* fs = session.platform.fs;
  if (!fs) return false;
  const AnalysisTables& t = session.tables;
  // Entries count from 1, so the last valid index is size() - 1. The clamp keeps the loop inside
  // the table if the count has run ahead of it: a count of 5 with 4 elements gives 3, and an empty
  // table gives -1, so nothing is listed.
  int32_t proc_count = std::min<int32_t>(t.ProcCount, static_cast<int32_t>(t.Procs.size()) - 1);

  std::string procs, gprocs, pdecl, idents;
  for (int32_t i = 1; i <= proc_count; ++i) {
    AddLine(procs, t.Procs[i].Name);
    AddLine(pdecl, ProcKindLabel(t.Procs[i]) + " " + std::string(TrimRight(t.Procs[i].Name)));
  }
  int32_t gcount =
      std::min<int32_t>(t.GlobalProcCount, static_cast<int32_t>(t.GlobalProcs.size()) - 1);
  for (int32_t i = 1; i <= gcount; ++i) AddLine(gprocs, t.GlobalProcs[i].Name);
  int32_t icount = std::min<int32_t>(t.IdentCount, static_cast<int32_t>(t.IdentTable.size()) - 1);
  for (int32_t i = 1; i <= icount; ++i) {
    if (t.IdentTable[i].IsGlobal) AddLine(idents, t.IdentTable[i].Name);
  }

  bool ok = WriteList(*fs, JoinPath(directory, "errproc.lst"), procs);
  // With ok on the right of &&, the remaining lists are still written after one has failed.
  ok = WriteList(*fs, JoinPath(directory, "errgproc.lst"), gprocs) && ok;
  ok = WriteList(*fs, JoinPath(directory, "errpdecl.lst"), pdecl) && ok;
  ok = WriteList(*fs, JoinPath(directory, "errident.lst"), idents) && ok;
  fs->ForgetCache();
  return ok;
}

namespace {

std::string FailureMessage(Session& session, ErrorRoad road) {
  if (road == ErrorRoad::kFirstPass) {
    // AnalysisPhase counts from 0, the message from 1.
    return "An error occurred during analysis phase " +
           std::to_string(session.run.AnalysisPhase + 1) + ".";
  }
  std::string directory = DumpDirectory(session);
  std::string head = "An error occurred in " + session.run.StepName + ". ";
  // A dump that could not be written must not be announced as written.
  if (!DumpTables(session, directory)) {
    return head + "The err*.lst files could not be written in " + directory + ".";
  }
  return head + "Dumped 4 files named err*.lst in " + directory +
         ". Please send these files to the author for debugging.";
}

}  // namespace

StepOutcome RunStep(Session& session, ErrorRoad road, const std::function<void()>& step) {
  for (;;) {
    std::string title, text;
    try {
      step();
      return StepOutcome::kDone;
    } catch (const std::exception& error) {
      title = ErrorText(error);
    } catch (...) {
      title = "Internal error";
    }
    // The handler itself may run short of memory; it must still let the
    // user end the run.
    try {
      text = FailureMessage(session, road);
    } catch (const std::exception&) {
      text = "An error occurred in " + session.run.StepName + ".";
    }
    const Answer answer = session.Observer().ShowMessage(*session.platform.ui, text, title,
                                                     Icon::kExclamation,
                                                       Buttons::kAbortRetryIgnore);
    // Nothing is rolled back here: the step starts over on the session as the failed run left it.
    if (answer == Answer::kRetry) continue;
    if (answer == Answer::kIgnore) return StepOutcome::kIgnored;
    // Any answer but Retry and Ignore ends as an abort.
    return StepOutcome::kAborted;
  }
}

}  // namespace quillon
