// A session filled by hand for report tests: an in-memory disk, a scripted
// Ui and a writer that sends Text-file bytes to a string.
#pragma once

#include <sstream>
#include <string>

#include "analysis/session.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"
#include "report/output_writer.h"

namespace quillon {

// Builds a session and its tables in memory so a report can run without a real disk or screen. The
// constructor points the writer at a string stream. A test then adds files first, next procedures
// and identifiers, and last locals, because a later helper takes the number an earlier one
// returned and reads or updates that record. The test runs a report on the session and compares
// Text() with the expected lines.
class ReportFixture {
 public:
  ReportFixture() : session_(MakePlatform()), writer_(session_) {
    writer_.SetStream(&stream_, FileType::kText);
    writer_.SetSignatureDate(DateTime{1996, 5, 17, 0, 0, 0});
    session_.project.FileName = "/PROJ/DEMO.MAK";
    // Collector::NestedLoops and NeedlessGlobals return at once while the phase is below 2, so a
    // lower value here would leave their lists empty.
    session_.run.AnalysisPhase = 2;
    session_.run.Processed_OK = true;
  }

  Session& session() { return session_; }
  OutputWriter& writer() { return writer_; }
  MemoryFileSystem& fs() { return fs_; }
  ScriptedUi& ui() { return ui_; }

  // What the reports wrote so far, CR LF shown as "\n"; the check below
  // makes sure no bare LF slipped in.
  std::string Text() const {
    const std::string bytes = stream_.str();
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
      // A CR is dropped only when an LF follows it; a lone CR stays in the text. "a\r\nb\nc" comes
      // out as "a\nb<LF>\nc", so an expected text without the mark fails.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
      if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += "<LF>";
      text += bytes[i];
    }
    return text;
  }
  void ClearText() { stream_.str(""); }

  int32_t AddFile(const std::string& name, bool basic = true) {
    FileTable& t = session_.files;
    FileRecord f;
    f.Name = name;
    f.IsBasic = basic;
    f.WasRead = basic;
    t.entries.push_back(f);
    // The count after the push is the new file's number, which AddProc and AddIdent take as
    // `file`.
    return ++t.FileCount;
  }

  // A procedure of `file`; a declarations section when `name` is empty.
  int32_t AddProc(int32_t file, const std::string& name, bool live = true) {
    AnalysisTables& t = session_.tables;
    ProcedureRecord p;
    p.Name = name.empty() ? "(declarations)" : name;
    p.IsDeclarations = name.empty();
    p.FileIndex = file;
    p.IsLive = live;
    t.Procs.push_back(p);
    ++t.ProcCount;
    // FirstProc is set by the first declarations section of the file, 0 meaning none so far. An
    // ordinary procedure leaves it alone, even when it is added earlier.
    if (p.IsDeclarations && session_.files[file].FirstProc == 0) {
      session_.files[file].FirstProc = t.ProcCount;
    }
    return t.ProcCount;
  }
  // Gives a test access to fields AddProc has no argument for, such as Callees or MaxLoopDepth.
  ProcedureRecord& Proc(int32_t i) { return session_.tables.Procs[i]; }

  int32_t AddIdent(int32_t file, const std::string& name, bool global, bool is_const = false) {
    AnalysisTables& t = session_.tables;
    IdentifierRecord x;
    x.Name = name;
    x.FileIndex = file;
    x.IsGlobal = global;
    x.IsConst = is_const;
    t.IdentTable.push_back(x);
    ++t.IdentCount;
    x.OwnIndex = t.IdentCount;
    FileRecord& f = session_.files[file];
    // FirstIdent and FileIdentCount describe one unbroken run, so add the identifiers of one file
    // together. With files A, B, A taking numbers 1, 2, 3, file A would claim 1 and 2.
    if (f.FileIdentCount == 0) f.FirstIdent = t.IdentCount;
    ++f.FileIdentCount;
    return t.IdentCount;
  }

  int32_t AddLocal(int32_t proc, const std::string& name, uint8_t passing = 0) {
    AnalysisTables& t = session_.tables;
    IdentifierRecord x;
    x.Name = name;
    x.ProcIndex = proc;
    // The file comes from the procedure's record, so the procedure must exist already.
    x.FileIndex = t.Procs[proc].FileIndex;
    x.Passing = passing;
    t.LocalTable.push_back(x);
    ++t.LocalCount;
    ProcedureRecord& p = t.Procs[proc];
    if (p.FirstLocal == 0) p.FirstLocal = t.LocalCount;
    // FirstLocal to LastLocal is a range as well: add a procedure's locals in one go, or the range
    // takes in those of another.
    p.LastLocal = t.LocalCount;
    return t.LocalCount;
  }

 private:
  Platform& MakePlatform() {
    platform_.fs = &fs_;
    platform_.ui = &ui_;
    return platform_;
  }

  // Members are constructed in this order, not in that of the initializer list. MakePlatform()
  // hands out fs_, ui_ and platform_ while session_ is being built, so these three must stay above
  // it, and writer_ must stay below session_.
  MemoryFileSystem fs_;
  ScriptedUi ui_;
  Platform platform_;
  Session session_;
  std::ostringstream stream_;
  OutputWriter writer_;
};

}  // namespace quillon
