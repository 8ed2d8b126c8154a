// Every report of the catalogue, in every output format, over a tiny project
// around arbitrary bytes (see source_reader_fuzzer.cc for the project). The
// reports read the sources again, and their writers turn the text into RTF
// and Write bytes, so both see what the analysis let through; the hypertext
// site turns the same text into HTML, where no byte of a source may become
// markup of its own.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "cli/report_command_line.h"
#include "cli/report_runner.h"
#include "fuzz/fuzz_project.h"
#include "report/output_writer.h"
#include "report/report_catalogue.h"
#include "site/site_writer.h"

namespace quillon {
namespace {

// The one place that knows how the command line's reports are run.
void RunOneReport(Session& session, OutputWriter& out, const ReportCommandLine& line,
                  ReportKind kind, int32_t target) {
  ReportRequest request;
  request.kind = kind;
  RunReport(session, out, kind, OptionsOf(line, request, target));
}

void WriteCatalogue(Session& session, OutputWriter& out) {
  ReportCommandLine line;
  for (ReportKind kind :
       {ReportKind::kProjectSummary, ReportKind::kProblemReport, ReportKind::kDllReport,
        ReportKind::kNeedlessGlobals, ReportKind::kFileList,
        ReportKind::kProcedureList, ReportKind::kVariableList,
        ReportKind::kCallTreeAll}) {
    RunOneReport(session, out, line, kind, 0);
  }
  // The other choice of every option.
  line.details = line.by_type = line.by_file = true;
  line.unused = line.no_called = line.no_calling = line.no_comments = true;
  for (ReportKind kind : {ReportKind::kFileList, ReportKind::kProcedureList,
                               ReportKind::kVariableList}) {
    RunOneReport(session, out, line, kind, 0);
  }
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    RunOneReport(session, out, line, ReportKind::kFileDetails, f);
    RunOneReport(session, out, line, ReportKind::kCallTreeFile, f);
  }
  // Procedures of the fuzzed files come after the fixed ones' in the MAK
  // and between them in the VBP; the first, middle and last few cover both.
  const int32_t procs = session.tables.ProcCount;
  for (int32_t p = 1; p <= procs; ++p) {
    if (p > 8 && p < procs - 8 && p != procs / 2) continue;
    RunOneReport(session, out, line, ReportKind::kProcedureDetails, p);
    RunOneReport(session, out, line, ReportKind::kCallTreeProcedure, p);
  }
}

}  // namespace
}  // namespace quillon

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillon;
  if (size > kMaxSourceFileInput) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzSession t;
  const FuzzProjectKind kind = size % 3 == 0   ? FuzzProjectKind::kVbp
                               : size % 3 == 1 ? FuzzProjectKind::kMak
                                               : FuzzProjectKind::kVbp6;
  if (!OpenAndAnalyse(t, AddProjectAround(t, bytes, kind))) return 0;
  for (FileType type : {FileType::kText, FileType::kRtf, FileType::kWrite}) {
    std::ostringstream out;
    OutputWriter writer(t.session);
    writer.SetStream(&out, type);
    writer.SetSignatureDate(DateTime{1996, 5, 17, 0, 0, 0});
    // Both dialects of RTF, one per input.
    writer.SetUseWord(size % 4 < 2);
    WriteCatalogue(t.session, writer);
  }
  SiteOptions site;
  SetHypertextDefaults(site.hypertext.elements);
  site.directory = "/site";
  site.signature_date = DateTime{1996, 5, 17, 0, 0, 0};
  std::string error;
  if (WriteSite(t.session, site, &error)) {
    // The fuzzed text stands in every page; the writer's own tags have no
    // script, so one there came from a source.
    for (const std::string& name : t.fs.List("/site")) {
      if (t.fs.Contents("/site/" + name).find("<script") != std::string::npos) std::abort();
    }
  }
  return 0;
}
