// Project summary report. All counting is done before the first line is
// written; averages over no modules or no procedures print 0. The limits it
// compares with are those of the Visual Basic version of the project.
#include "report/summary_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "analysis/findings.h"
#include "analysis/liveness.h"
#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

namespace {

// Tallies the session's file, procedure, identifier and control tables into one Counts, then
// prints it section by section. SummaryReport drives this: Count fills the struct, and the Write
// functions take it as const, adding totals such as ProcCount straight from the session. Many
// printed figures are differences, for example private procedures as all minus global, so a tally
// here must stay a true subset of the total it is taken from. VBVersion picks the lines and limits
// shown (5 and up, exactly 4, or below), and AnalysisPhase and AnalysisRunning hold back results
// that are not ready.
struct Counts {
  int64_t basic_files = 0, code_lines = 0, forms = 0, dll_files = 0, classes = 0;
  // Visual Basic 5.0 and 6.0: files of each DesignerKind (kNone unused), the
  // most control names of one file (a control array counts once), the
  // longest Basic file.
  std::array<int64_t, 5> designers{};
  int64_t most_control_names = 0, longest_module = 0;
  int64_t binary_files = 0, vbx_files = 0, file_name_bytes = 0;
  int64_t dll_procs = 0, dll_name_bytes = 0, functions = 0, global_procs = 0, dead_procs = 0;
  int64_t complex_procs = 0, complexity_sum = 0;
  // Buckets 0 to 9 are five wide (0-4 up to 45-49), and bucket 10 takes 50 and above.
  std::array<int64_t, 11> histogram{};
  int64_t globals = 0, global_name_bytes = 0, global_consts = 0;
  // never_read spans both identifier tables: globals, module-level entries and locals that are not
  // parameters.
  int64_t module_idents = 0, module_consts = 0, never_read = 0;
  int64_t parameters = 0, local_consts = 0;
};

// The record tables are 1-based, so loops run from 1 through the count. The flags are tested
// independently and one file can raise several tallies: a Basic file that is also a form counts as
// both.
void CountFiles(const Session& session, Counts& c) {
  for (int32_t i = 1; i <= session.files.FileCount; ++i) {
    const FileRecord& f = session.files[i];
    if (f.IsBasic) {
      ++c.basic_files;
      c.code_lines += f.LineCount;
      if (f.IsBinary) ++c.binary_files;
    }
    if (f.IsForm) ++c.forms;
    if (f.IsDeclaredLibrary) ++c.dll_files;
    if (f.IsClass) ++c.classes;
    // The enumerator's value is the index, so DesignerKind has to stay within 0 to 4; a new kind
    // needs a larger array.
    ++c.designers[static_cast<size_t>(f.Designer)];
    if (f.IsBasic && f.LineCount > c.longest_module) c.longest_module = f.LineCount;
    // Lowering the extension makes the match ignore case, so GRID.VBX counts as well as grid.vbx.
    std::string ext = ToLower1252(UpperExtension(f.Name));
    if (ext == "vbx" || ext == "ocx") ++c.vbx_files;
    // Each name costs its trimmed length plus 4, so a name of 9 characters adds 13. DLL procedures
    // and globals use the same formula, and the three sums are added up in WriteNameTables.
    c.file_name_bytes += static_cast<int64_t>(Trim(f.Name).size()) + 4;
  }
}

void CountProcedures(const Session& session, Counts& c) {
  const AnalysisTables& t = session.tables;
  for (int32_t i = 1; i <= t.ProcCount; ++i) {
    const ProcedureRecord& p = t.Procs[i];
    if (p.IsDll) {
      ++c.dll_procs;
      c.dll_name_bytes += static_cast<int64_t>(Trim(p.Name).size()) + 4;
    }
    if (p.IsFunction) ++c.functions;
    if (p.IsPublic) ++c.global_procs;
    // The count is taken whatever the analysis phase; WriteProcedures decides whether it may be
    // shown.
    if (IsDeadProcedure(session, i)) ++c.dead_procs;
    // A procedure with complexity 0 stays out of the histogram, the sum and the divisor, so it
    // cannot pull the average down.
    if (p.Complexity > 0) {
      ++c.complex_procs;
      c.complexity_sum += p.Complexity;
      // Integer division picks the bucket: 4 gives 0, 5 gives 1, and 73 gives 14, which is capped
      // to 10. The test for a positive value above keeps the index from going negative.
      ++c.histogram[p.Complexity / 5 < 10 ? p.Complexity / 5 : 10];
    }
  }
}

void CountIdentifiers(const Session& session, Counts& c) {
  const AnalysisTables& t = session.tables;
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    const IdentifierRecord& x = t.IdentTable[i];
    // Each entry is either global or module-level, so the two tallies add up to IdentCount.
    // Constants are counted within each group, and variables follow by subtraction.
    if (x.IsGlobal) {
      ++c.globals;
      c.global_name_bytes += static_cast<int64_t>(Trim(x.Name).size()) + 4;
      if (x.IsConst) ++c.global_consts;
    } else {
      ++c.module_idents;
      if (x.IsConst) ++c.module_consts;
    }
    // What IsDeadIdentifier judges: never read (parameters are counted apart).
    if (IsDeadIdentifier(x)) ++c.never_read;
  }
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    const IdentifierRecord& x = t.LocalTable[i];
    // A nonzero Passing marks a parameter. Parameters skip the constant and dead tests, so
    // parameters and local_consts never overlap and WriteVariables can subtract both from
    // LocalCount.
    if (x.Passing != 0) {
      ++c.parameters;
    } else {
      if (x.IsConst) ++c.local_consts;
      if (IsDeadIdentifier(x)) ++c.never_read;
    }
  }
}

// Visual Basic 5.0 and 6.0 allow 254 control names on a form; the members
// of a control array share one name.
void CountControlNames(const Session& session, Counts& c) {
  const ControlTable& controls = session.controls;
  for (int32_t i = 1; i <= session.files.FileCount; ++i) {
    const FileRecord& f = session.files[i];
    // A FirstControl below 1 means the file has no range of controls to scan.
    if (f.FirstControl < 1) continue;
    // The set is new for each file: the limit is per form, so a name used on two forms must not be
    // merged.
    std::unordered_set<std::string> names;
    // Clamping to ControlCount keeps the loop inside the table if LastControl lies beyond it.
    const int32_t last = std::min(f.LastControl, controls.ControlCount);
    for (int32_t k = f.FirstControl; k <= last; ++k) {
      // Entries below level 1 are not counted. Names are folded to lower case with trailing blanks
      // removed, so three members of an array Command1 leave one entry in the set.
      if (controls[k].Level >= 1) names.insert(ToLower1252(TrimRight(controls[k].Name)));
    }
    // The explicit int64_t is needed because size() has another type and std::max could not deduce
    // a common one.
    c.most_control_names = std::max<int64_t>(c.most_control_names, names.size());
  }
}

Counts Count(const Session& session) {
  Counts c;
  CountFiles(session, c);
  // For older versions most_control_names stays 0, which does no harm because WriteForms prints it
  // only from version 5 on.
  if (session.project.VBVersion >= 5) CountControlNames(session, c);
  CountProcedures(session, c);
  CountIdentifiers(session, c);
  return c;
}

// The whole kilobytes of n bytes, halves rounded up.
int64_t RoundedKb(int64_t n) { return static_cast<int64_t>(std::floor(n / 1024.0 + 0.5)); }

// The leading number of a label's text; 0 when it has none.
double LeadingNumber(std::string_view text) {
  text = Trim(text);
  // Only digits and dots are accepted, so a sign or a letter ends the number: "12 kB" gives 12 and
  // "-3" gives 0.
  size_t i = 0;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
  if (i == 0) return 0;
  // A string_view need not end in a null character, which strtod requires, hence the copy. With
  // several dots strtod stops at the second one.
  return std::strtod(std::string(text.substr(0, i)).c_str(), nullptr);
}

std::string Str(int64_t n) { return std::to_string(n); }

void WriteFiles(const Session& session, const Counts& c, OutputWriter& out) {
  out.OutBanner("Files", "");
  out.OutBoldLine("Files: " + Str(session.files.FileCount));
  out.OutLine("DLL files: " + Str(c.dll_files));
  out.OutLine("VBX and OCX files: " + Str(c.vbx_files));
  out.OutLine("Source files: " + Str(c.basic_files) + " (max approx. 400)");
  // The three branches exclude each other: designer kinds appear from version 5, the load limit
  // only for 4, and the binary count only below 4.
  if (session.project.VBVersion >= 5) {
    out.OutLine("Class modules: " + Str(c.classes));
    out.OutLine("User controls: " + Str(c.designers[static_cast<size_t>(DesignerKind::kUserControl)]));
    out.OutLine("Property pages: " + Str(c.designers[static_cast<size_t>(DesignerKind::kPropertyPage)]));
    out.OutLine("User documents: " + Str(c.designers[static_cast<size_t>(DesignerKind::kUserDocument)]));
    out.OutLine("Designers: " + Str(c.designers[static_cast<size_t>(DesignerKind::kDesigner)]));
  } else if (session.project.VBVersion == 4) {
    out.OutLine("Class modules: " + Str(c.classes));
    // With one VBX and one Basic file this prints 2; other files do not enter the sum.
    out.OutLine("Files opened on project load: " + Str(c.vbx_files + c.basic_files) + " (max 384)");
  } else {
    out.OutLine("Files saved as binary: " + Str(c.binary_files));
  }
}

void WriteForms(const Session& session, const Counts& c, OutputWriter& out) {
  out.OutBanner("Forms and controls", "");
  if (session.project.VBVersion >= 5) {
    // Visual Basic 5.0 and 6.0 set no limit to the number of forms.
    out.OutLine("Forms: " + Str(c.forms));
    out.OutLine("Controls: " + Str(session.controls.ControlCount));
    out.OutLine("Most control names on a form: " + Str(c.most_control_names) + " (max 254)");
    return;
  }
  out.OutLine("Forms: " + Str(c.forms) + " (max 230)");
  out.OutLine("Controls: " + Str(session.controls.ControlCount));
}

void WriteProcedures(const Session& session, const Counts& c, OutputWriter& out) {
  const int64_t procs = session.tables.ProcCount;
  out.OutBanner("Procedures", "");
  out.OutBoldLine("Procedures: " + Str(procs));
  // The dead count rests on the analysis, so the line is left out entirely in a phase other than 2
  // rather than shown as 0.
  if (session.run.AnalysisPhase == 2) out.OutLine("Dead procedures: " + Str(c.dead_procs));
  out.OutLine("");
  out.OutLine("Procedures, Basic: " + Str(procs - c.dll_procs));
  out.OutLine("Procedures, DLL:   " + Str(c.dll_procs));
  out.OutLine("");
  out.OutLine("Procedures, Global:  " + Str(c.global_procs));
  // Everything not marked IsPublic is counted as private here, DLL procedures included.
  out.OutLine("Procedures, Private: " + Str(procs - c.global_procs));
  out.OutLine("");
  out.OutLine("Subs: " + Str(procs - c.functions));
  out.OutLine("Functions: " + Str(c.functions));
  // Visual Basic 5.0 and 6.0 set no limit to the number of procedures.
  if (session.project.VBVersion >= 5) return;
  out.OutLine("");
  // Forms marked IsBasic are already in basic_files, so c.forms is not added again.
  out.OutLine("Procedures + modules + forms: " + Str(procs + c.basic_files) + " (max 5200)");
}

void WriteVariables(const Session& session, const Counts& c, OutputWriter& out) {
  const AnalysisTables& t = session.tables;
  out.OutBanner("Variables and constants", "");
  out.OutBoldLine("Total variables and constants: " + Str(t.IdentCount + t.LocalCount));
  if (session.run.AnalysisPhase == 2) {
    // The total above includes parameters, but this figure does not.
    out.OutLine("- Dead variables and constants: " + Str(c.never_read));
  }
  out.OutLine("");
  out.OutBoldLine("Global and module-level variables and constants: " + Str(t.IdentCount));
  out.OutLine("- Global variables: " + Str(c.globals - c.global_consts));
  out.OutLine("- Global constants: " + Str(c.global_consts));
  out.OutLine("- Module-level variables: " + Str(c.module_idents - c.module_consts));
  out.OutLine("- Module-level constants: " + Str(c.module_consts));
  out.OutLine("");
  out.OutBoldLine("Procedure-level variables and constants: " + Str(t.LocalCount));
  out.OutLine("- Procedure-level constants: " + Str(c.local_consts));
  // What is left of LocalCount after parameters and constants are the variables: 10 locals with 3
  // parameters and 2 constants give 5.
  out.OutLine("- Procedure-level variables: " + Str(t.LocalCount - c.parameters - c.local_consts));
  out.OutLine("- Procedure parameters: " + Str(c.parameters));
}

// The limits of the name tables of the Visual Basic version the project
// was made in.
void WriteNameTables(const Session& session, const Counts& c, OutputWriter& out) {
  const AnalysisTables& t = session.tables;
  if (session.project.VBVersion >= 5) {
    // The name table of 5.0 and 6.0 has no size limit, only one of 32K
    // entries.
    out.OutBanner("Number of identifiers", "");
    out.OutLine("Total number of identifiers: " +
                Str(t.IdentCount + t.LocalCount + c.basic_files + c.dll_procs +
                    session.controls.ControlCount) +
                " (max 32000)");
    out.OutBanner("Project name table", "");
    // Unlike the identifier total above, this sum leaves out the controls.
    out.OutLine("Project name table entries (approx): " +
                Str(t.IdentCount + t.LocalCount + c.basic_files + c.dll_procs) + " (max 32768)");
  } else if (session.project.VBVersion == 4) {
    out.OutBanner("Number of identifiers", "");
    out.OutLine("Total number of identifiers: " +
                Str(t.IdentCount + t.LocalCount + c.basic_files + c.dll_procs +
                    session.controls.ControlCount) +
                " (max 32000)");
    out.OutBanner("Project name table", "");
    out.OutLine("Project name table size (approx): " +
                Str(RoundedKb(t.IdentCount + t.LocalCount + c.basic_files + c.dll_procs)) +
                " kB (max 32 kB)");
  } else {
    out.OutBanner("Global symbol table", "");
    // The byte sums are added before rounding, so small parts are not rounded away one by one. A
    // total below 512 bytes prints 0 kB, and 512 prints 1 kB.
    out.OutLine("Global symbol table size (approx): " +
                Str(RoundedKb(c.global_name_bytes + c.dll_name_bytes + c.file_name_bytes)) +
                " kB (max 64 kB)");
  }
}

void WriteCodeSize(const Session& session, const Counts& c, OutputWriter& out) {
  // DLL procedures are taken out of the divisor, so the averages per procedure cover only the
  // Basic ones.
  const int64_t basic_procs = session.tables.ProcCount - c.dll_procs;
  // The divisor is the project's own BasicFileCount, not the tally in c.basic_files; whoever fills
  // a session has to set both.
  const int64_t modules = session.project.BasicFileCount;
  // Integer division drops the remainder: 3000 bytes give "2". The averages start from this label,
  // so they agree with the printed size, not with the exact byte count.
  const std::string size_label = std::to_string(session.total_source_bytes / 1024);
  const double size_kb = LeadingNumber(size_label);
  out.OutBanner("Code size", "");
  out.OutLine("Lines of code: " + Str(c.code_lines));
  if (session.project.VBVersion >= 5) {
    out.OutLine("Lines of the longest module: " + Str(c.longest_module) + " (max 65534)");
  }
  out.OutLine("Bytes of code: " + size_label + " kB");
  out.OutLine("");

  out.OutBoldLine("Averages");
  // Both line averages are whole numbers rounded down, while the size averages keep one decimal. A
  // zero divisor prints 0 instead of dividing.
  out.OutLine("Lines of code per module: " + Str(modules > 0 ? c.code_lines / modules : 0));
  out.OutLine("Bytes of code per module: " + FormatOneDecimal(modules > 0 ? size_kb / modules : 0) +
              " kB");
  out.OutLine("");
  out.OutLine("Lines of code per procedure: " +
              Str(basic_procs > 0 ? c.code_lines / basic_procs : 0));
  out.OutLine("Bytes of code per procedure: " +
              FormatOneDecimal(basic_procs > 0 ? size_kb / basic_procs : 0) + " kB");
}

void WriteComplexity(const Session& session, const Counts& c, OutputWriter& out) {
  // Leaving here drops the heading too, and it protects the average below from dividing by zero.
  if (c.complex_procs == 0) return;
  out.OutBanner("Procedural cyclomatic complexity", "");
  if (session.run.AnalysisRunning) {
    out.OutLine("Analysis not complete yet");
    return;
  }
  // Line kind 3 covers only the table rows and must be set back to 0 before the average is
  // written.
  out.SetLineKind(3);
  out.OutLine("Complexity  Procedures");
  for (int b = 0; b <= 10; ++b) {
    // Both forms of the label are 7 characters wide, so the counts line up: "45 - 49", then "50 -"
    // padded with blanks.
    std::string label = b < 10 ? RightAligned(5 * b, 2) + " - " + RightAligned(5 * b + 4, 2)
                               : std::string("50") + " -   ";
    out.OutLine(" " + label + "     " + RightAligned(c.histogram[b], 3));
  }
  out.SetLineKind(0);
  out.OutLine("");
  // The cast keeps the fraction: a sum of 83 over 4 procedures is 20.75, printed as 20.8.
  out.OutLine("Average complexity: " +
              FormatOneDecimal(static_cast<double>(c.complexity_sum) / c.complex_procs));
  out.OutLine("");
  out.SetItalic(true);
  out.OutLine("Recommended procedural cyclomatic complexity is under 10");
  out.SetItalic(false);
}

}  // namespace

// StartReport has to come before any output and EndReport after it. The sections read one const
// snapshot, so their order affects only the layout. Each SetItalic(true) is paired with a false,
// so the style does not run on into the next section.
void SummaryReport(Session& session, OutputWriter& out) {
  const Counts c = Count(session);
  out.StartReport();
  out.ReportTitle("Project summary");
  out.SetItalic(true);
  out.OutLine("Project created in Visual Basic " + FormatOneDecimal(session.project.VBVersion));
  out.SetItalic(false);
  WriteFiles(session, c, out);
  WriteForms(session, c, out);
  WriteProcedures(session, c, out);
  WriteVariables(session, c, out);
  WriteNameTables(session, c, out);
  WriteCodeSize(session, c, out);
  WriteComplexity(session, c, out);
  out.EndReport();
}

}  // namespace quillon
