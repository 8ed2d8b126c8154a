// A writer on in-memory platform fakes, and one small report that touches
// every line operation, shared by the writer and file format tests.
#pragma once

#include "analysis/session.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/program_starter.h"
#include "platform/scripted_ui.h"
#include "report/output_writer.h"

namespace quillon {

struct WriterRig {
  MemoryFileSystem fs;
  ScriptedUi ui;
  ScriptedProgramStarter starter;
  Platform platform = MakePlatform();
  Session session{platform};
  OutputWriter writer{session};

  Platform MakePlatform() {
    Platform p;
    p.fs = &fs;
    p.ui = &ui;
    p.starter = &starter;
    return p;
  }

  WriterRig() {
    fs.AddDirectory("/out");
    writer.SetSignatureDate({1996, 5, 17, 12, 0, 0});
    session.project.FileName = "C:\\VB\\DEMO.MAK";
    session.project.VBVersion = 3;
  }

  void ToFile(FileType type, std::string name, Destination destination = Destination::kFile) {
    writer.SetFileType(type);
    writer.SetFileName(std::move(name));
    writer.SetDestination(destination);
  }
};

// Title, plain, two-column, bold, banner, comment and code kinds, text that
// needs escaping, ANSI letters (a-umlaut, o-umlaut, a-ring), a page break.
inline void WriteSampleReport(OutputWriter& w) {
  w.StartReport();
  w.ReportTitle("Sample report");
  w.OutLine("Plain line");
  w.OutPair("Left column", "Right column");
  w.OutBoldLine("Bold line");
  w.OutBanner("Banner one", "  Banner two  ");
  w.SetLineKind(1);
  w.OutLine("' a comment");
  w.SetLineKind(2);
  w.OutLine("x = 1");
  w.SetLineKind(0);
  w.OutLine("Braces {x} and back\\slash");
  w.OutLine("Letters \xE4\xF6\xE5 stay");
  w.PageBreak();
  w.OutLine("After the break");
  w.EndReport();
}

}  // namespace quillon
