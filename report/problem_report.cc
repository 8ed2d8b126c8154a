// Problem report. Each section that listed nothing says "None"; sections
// that need a pass that has not ended say so instead of listing.
#include "report/problem_report.h"

#include <string>
#include <vector>

#include "analysis/findings.h"
#include "analysis/icon_form.h"
#include "analysis/liveness.h"
#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

namespace {

constexpr const char* kPhase1 = "Analysis phase 1 not ended yet";
constexpr const char* kPhase2 = "Analysis phase 2 not ended yet";

void Heading(OutputWriter& out, const std::string& text) { out.OutBanner(text, ""); }

void NoneIfEmpty(OutputWriter& out, bool listed) {
  if (!listed) out.OutLine("None");
}

void DeadIdentifiers(Session& session, OutputWriter& out) {
  const AnalysisTables& t = session.tables;
  const int32_t file_count = session.files.FileCount;
  // Both tables are ordered by file; bucket their dead entries per file in
  // one pass each rather than rescanning the tables for every file.
  std::vector<std::vector<int32_t>> module_dead(static_cast<size_t>(file_count) + 1);
  std::vector<std::vector<int32_t>> local_dead(static_cast<size_t>(file_count) + 1);
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    const IdentifierRecord& x = t.IdentTable[i];
    if (x.FileIndex >= 1 && x.FileIndex <= file_count && IsDeadIdentifier(x)) {
      module_dead[x.FileIndex].push_back(i);
    }
  }
  std::vector<signed char> event(static_cast<size_t>(t.ProcCount) + 1, -1);
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    const IdentifierRecord& x = t.LocalTable[i];
    if (x.FileIndex < 1 || x.FileIndex > file_count || !IsDeadIdentifier(x)) continue;
    if (x.ProcIndex >= 1 && x.ProcIndex <= t.ProcCount) {
      signed char& e = event[x.ProcIndex];
      if (e < 0) e = IsEventProcedure(session, x.ProcIndex) ? 1 : 0;
      if (e == 1) continue;
    }
    local_dead[x.FileIndex].push_back(i);
  }
  bool listed = false;
  for (int32_t f = 1; f <= file_count; ++f) {
    if (module_dead[f].empty() && local_dead[f].empty()) continue;
    listed = true;
    out.OutLine("");
    out.OutBoldLine(FileDisplayName(session, f));
    if (!module_dead[f].empty()) out.OutBoldLine("(declarations)");
    auto entry = [&](const IdentifierRecord& x) {
      out.OutPair(DeclarationWithScope(session, x),
                  UsedOnlyInAssignment(x) ? "Used only in assignment" : "");
    };
    for (int32_t i : module_dead[f]) entry(t.IdentTable[i]);
    int32_t previous_proc = 0;
    for (int32_t i : local_dead[f]) {
      const IdentifierRecord& x = t.LocalTable[i];
      if (x.ProcIndex != previous_proc) {
        previous_proc = x.ProcIndex;
        if (x.ProcIndex >= 1 && x.ProcIndex <= t.ProcCount) {
          out.OutBoldLine(AsStored(t.Procs[x.ProcIndex].Name));
        }
      }
      entry(x);
    }
  }
  NoneIfEmpty(out, listed);
}

}  // namespace

void ProblemReport(Session& session, OutputWriter& out) {
  const FileTable& files = session.files;
  const AnalysisTables& t = session.tables;
  const int phase = session.run.AnalysisPhase;
  out.StartReport();
  out.ReportTitle("Problem report");

  Heading(out, "Basic Files Saved As Binary");
  bool listed = false;
  for (int32_t f = 1; f <= files.FileCount; ++f) {
    if (files[f].IsBasic && files[f].IsBinary) {
      out.OutLine(FileNameOf(session, f));
      listed = true;
    }
  }
  NoneIfEmpty(out, listed);

  Heading(out, "Files Without Option Explicit");
  if (phase >= 1) {
    listed = false;
    for (int32_t f = 1; f <= files.FileCount; ++f) {
      if (files[f].IsBasic && !files[f].IsBinary && !files[f].OptionExplicit) {
        out.OutLine(FileNameOf(session, f));
        listed = true;
      }
    }
    NoneIfEmpty(out, listed);
  } else {
    out.OutLine(kPhase1);
  }

  Heading(out, "Dead Procedures");
  if (phase >= 2) {
    listed = false;
    std::vector<int32_t> declarations = DllDeclarationsByProc(session);
    for (int32_t p = 1; p <= t.ProcCount; ++p) {
      if (!IsDeadProcedure(session, p)) continue;
      listed = true;
      const ProcedureRecord& proc = t.Procs[p];
      std::string where;
      if (proc.IsDll) {
        int32_t d = declarations[p];
        where = FileDisplayName(session, d != 0 ? t.DllTable[d].DeclaringFile : 0) + " (" +
                FileDisplayName(session, proc.FileIndex) + ")";
      } else {
        where = FileDisplayName(session, proc.FileIndex);
      }
      out.OutPair(std::string(Trim(proc.Name)), where);
    }
    NoneIfEmpty(out, listed);
  } else {
    out.OutLine(kPhase2);
  }

  Heading(out, "Dead Variables and Constants");
  out.SetItalic(true);
  out.OutLine("Excluding event parameters");
  out.SetItalic(false);
  if (phase >= 2) DeadIdentifiers(session, out);
  else out.OutLine(kPhase2);

  Heading(out, "Procedures with Cyclomatic Complexity >= 10");
  if (phase >= 2) {
    listed = false;
    for (int32_t p = 1; p <= t.ProcCount; ++p) {
      const ProcedureRecord& proc = t.Procs[p];
      if (proc.Complexity < 10) continue;
      listed = true;
      out.OutPair(std::string(Trim(proc.Name)) + " (" + std::to_string(proc.Complexity) + ")",
                  FileDisplayName(session, proc.FileIndex));
    }
    NoneIfEmpty(out, listed);
  } else {
    out.OutLine(kPhase2);
  }

  Heading(out, "Minimizable Forms Without Specified Icon");
  if (phase >= 1) {
    listed = false;
    for (int32_t f = 1; f <= files.FileCount; ++f) {
      const FileRecord& file = files[f];
      if (!file.IsForm || !file.MinButton) continue;
      bool has_icon = false;
      if (file.FirstControl >= 1 && file.FirstControl <= session.controls.ControlCount) {
        const ControlRecord& form = session.controls[file.FirstControl];
        std::string type = ToLower1252(Trim(form.TypeName));
        std::string_view icon = Trim(form.PictureFile);
        has_icon = (type == "form" || type == "mdiform") && !icon.empty() && icon != "0";
      }
      if (!has_icon) {
        out.OutLine(std::string(Trim(file.FormName)));
        listed = true;
      }
    }
    NoneIfEmpty(out, listed);
    if (IconFormFile(session) == 0) Heading(out, "EXE file icon not specified");
  } else {
    out.OutLine(kPhase1);
  }

  if (!session.project.HasTitle) Heading(out, "EXE file title not specified");
  out.EndReport();
}

}  // namespace quillon
