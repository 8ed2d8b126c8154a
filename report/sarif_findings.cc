// Findings of the SARIF log, named as the reports name their items.
#include "report/sarif_findings.h"

#include <string>

#include "analysis/complexity.h"
#include "analysis/findings.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "project/project_files.h"
#include "report/report_names.h"

namespace quillon {

namespace {

// "Dead procedure: ShowAbout in frmMain." The label is the rule's; item and
// where are the report's two columns.
std::string Sentence(std::string_view label, const std::string& item, const std::string& where) {
  // Empty parts drop out together with their joining words, so a label alone gives just "Label."
  std::string text(label);
  if (!item.empty()) text += ": " + item;
  if (!where.empty()) text += " in " + where;
  return text + ".";
}

// Gathers findings in one vector as its passes run over a session it only reads. Problems() takes
// the lists made by ProblemFindings and adds the nested loops between them; NeedlessGlobals() and
// MissingFiles() walk the tables themselves. A pass turns an entry into a message, a spot to point
// at and an identity text, and hands them to Add(). The session must outlive the collector, which
// keeps references to it.
class Collector {
 public:
  explicit Collector(const Session& session) : s_(session), t_(session.tables) {}

  void Problems();
  void NeedlessGlobals();
  void NestedLoops();
  void MissingFiles();
  // Moves the vector out, so call it once, after the last pass.
  std::vector<SarifFinding> Take() { return std::move(findings_); }

 private:
  void Add(SarifRule rule, std::string message, SourceSpot spot, std::string identity) {
    findings_.push_back({rule, std::move(message), std::move(spot), std::move(identity)});
  }
  void DeadProcedures(const FindingList& list);
  void DeadIdentifiers(const FindingList& list);

  // The spot of a finding about a file as a whole, and the base the other spots are refined from.
  // File 0 stands for the project itself.
  static SourceSpot FileStart(int32_t file) {
    SourceSpot spot;
    spot.file = file;
    return spot;
  }
  // A procedure's header line, its name marked.
  SourceSpot ProcedureSpot(int32_t proc) const;
  // The line of an identifier's declaration; without one, the header of its
  // procedure or the file's first line of code.
  SourceSpot IdentifierSpot(const IdentifierRecord& ident) const;
  // The kind is part of the text because property procedures that read and set a value share one
  // name. Identities hold no line number, so moving a procedure within its file leaves its
  // identity as it was.
  static std::string ProcedureIdentity(const ProcedureRecord& proc) {
    return "procedure " + std::string(Trim(proc.Name)) + " " + std::to_string(proc.PropertyKind);
  }
  std::string IdentifierIdentity(const IdentifierRecord& ident, bool is_local) const;

  const Session& s_;
  const AnalysisTables& t_;
  std::vector<SarifFinding> findings_;
};

SourceSpot Collector::ProcedureSpot(int32_t proc) const {
  const ProcedureRecord& p = t_.Procs[proc];
  SourceSpot spot = FileStart(p.FileIndex);
  // Without a known header line the spot stays at the file as a whole.
  if (p.StartLine > 0) {
    spot.kind = SourceSpot::Kind::kCodeLine;
    spot.code_line = p.StartLine;
    spot.word = std::string(Trim(p.Name));
  }
  return spot;
}

SourceSpot Collector::IdentifierSpot(const IdentifierRecord& ident) const {
  SourceSpot spot = FileStart(ident.FileIndex);
  spot.kind = SourceSpot::Kind::kCodeLine;
  spot.code_line = 1;
  if (ident.DeclarationLine > 0) {
    spot.code_line = ident.DeclarationLine;
    spot.word = std::string(Trim(ident.Name));
  } else if (ident.ProcIndex >= 1 && ident.ProcIndex <= t_.ProcCount &&
             t_.Procs[ident.ProcIndex].StartLine > 0) {
    spot.code_line = t_.Procs[ident.ProcIndex].StartLine;
  }
  return spot;
}

std::string Collector::IdentifierIdentity(const IdentifierRecord& ident, bool is_local) const {
  std::string identity = "identifier ";
  // A local carries its procedure's identity, so a counter `i` in two procedures gives two
  // different texts. With procedure Main of kind 0 it reads "identifier procedure Main 0 i".
  if (is_local && ident.ProcIndex >= 1 && ident.ProcIndex <= t_.ProcCount) {
    identity += ProcedureIdentity(t_.Procs[ident.ProcIndex]) + " ";
  }
  return identity + std::string(Trim(ident.Name));
}

void Collector::Problems() {
  // Computed once and kept for the whole method, which picks its lists from it one after the
  // other.
  const ProblemFindingLists lists = ProblemFindings(s_);
  for (int32_t f : Finding(lists, FindingKind::kBinaryFiles).files) {
    Add(SarifRule::kBinaryFile, Sentence("Basic file saved as binary", FileNameOf(s_, f), ""),
        FileStart(f), "file");
  }
  for (int32_t f : Finding(lists, FindingKind::kNoOptionExplicit).files) {
    // Where Option Explicit belongs: the first line of code.
    SourceSpot spot = FileStart(f);
    spot.kind = SourceSpot::Kind::kCodeLine;
    spot.code_line = 1;
    Add(SarifRule::kNoOptionExplicit,
        Sentence("File without Option Explicit", FileNameOf(s_, f), ""), spot, "file");
  }
  DeadProcedures(Finding(lists, FindingKind::kDeadProcedures));
  DeadIdentifiers(Finding(lists, FindingKind::kDeadIdentifiers));
  for (const ComplexProcedureEntry& e : Finding(lists, FindingKind::kComplexProcedures).complex) {
    const ProcedureRecord& p = t_.Procs[e.proc];
    // The value stands behind the name: a procedure Main of complexity 30 is worded "Main (30)".
    Add(SarifRule::kComplexProcedure,
        Sentence("Cyclomatic complexity of " + std::to_string(kComplexityLimit) + " or more",
                 std::string(Trim(p.Name)) + " (" + std::to_string(e.complexity) + ")",
                 FileDisplayName(s_, p.FileIndex)),
        ProcedureSpot(e.proc), ProcedureIdentity(p));
  }
  NestedLoops();
  const FindingList& forms = Finding(lists, FindingKind::kFormsWithoutIcon);
  for (int32_t f : forms.files) {
    SourceSpot spot = FileStart(f);
    spot.kind = SourceSpot::Kind::kFormBegin;
    spot.word = std::string(Trim(s_.files[f].FormName));
    // The spot is passed as a copy on purpose: moving it would let the message or the identity
    // read spot.word after it was emptied, since the order of arguments is not fixed.
    Add(SarifRule::kFormWithoutIcon,
        Sentence("Minimizable form without specified icon", spot.word, ""), spot,
        "form " + spot.word);
  }
  // As in the report, the EXE icon goes with the forms' list.
  if (forms.available && Finding(lists, FindingKind::kNoExeIcon).applies) {
    Add(SarifRule::kNoExeIcon, "EXE file icon not specified.", FileStart(0), "project");
  }
  // Unlike the icon, the title does not depend on the forms' list being available.
  if (Finding(lists, FindingKind::kNoExeTitle).applies) {
    Add(SarifRule::kNoExeTitle, "EXE file title not specified.", FileStart(0), "project");
  }
}

// Ordinary procedures and DLL procedures share one list but differ in rule, spot and identity. The
// former point at their header, the latter at the Declare statement.
void Collector::DeadProcedures(const FindingList& list) {
  std::vector<int32_t> declarations;
  for (const DeadProcedureEntry& e : list.procedures) {
    const ProcedureRecord& p = t_.Procs[e.proc];
    const std::string name(Trim(p.Name));
    if (!p.IsDll) {
      Add(SarifRule::kDeadProcedure,
          Sentence("Dead procedure", name, FileDisplayName(s_, p.FileIndex)),
          ProcedureSpot(e.proc), ProcedureIdentity(p));
      continue;
    }
    // A DLL procedure stands where its Declare does.
    SourceSpot spot = FileStart(e.declaring_file);
    // Built at the first DLL procedure and reused for the rest, so a list without any does not pay
    // for it.
    if (declarations.empty()) declarations = DllDeclarationsByProc(s_);
    const int32_t d = declarations[e.proc];
    // Without a valid declaration number or a declaring file there is no text position to give,
    // and the spot remains the start of the file.
    if (d >= 1 && d <= t_.DllCount && e.declaring_file != 0) {
      spot.kind = SourceSpot::Kind::kOffset;
      spot.offset = t_.DllTable[d].Proc.TextPosition;
      spot.word = name;
    }
    // The library's file name is part of the identity, so the same name declared from two
    // libraries gives two findings that can be told apart.
    Add(SarifRule::kDeadDllDeclaration,
        Sentence("Dead DLL declaration", name,
                 FileDisplayName(s_, e.declaring_file) + " (" +
                     FileDisplayName(s_, e.library_file) + ")"),
        spot, "declare " + name + " " + FileNameOf(s_, e.library_file));
  }
}

void Collector::DeadIdentifiers(const FindingList& list) {
  for (const DeadIdentifierEntry& e : list.identifiers) {
    // The index counts in one of two tables, and is_local tells which; the same number means
    // another identifier in the other.
    const IdentifierRecord& x = e.is_local ? t_.LocalTable[e.index] : t_.IdentTable[e.index];
    // A local's place is file and procedure joined by a dot, such as "frmMain.Form_Load"; a
    // module-level name gets the file alone.
    std::string where = FileDisplayName(s_, e.file);
    if (e.is_local && x.ProcIndex >= 1 && x.ProcIndex <= t_.ProcCount) {
      where += "." + std::string(Trim(t_.Procs[x.ProcIndex].Name));
    }
    // The flag chooses the rule here and the label below, and the two must stay in step.
    const SarifRule rule = e.only_assigned ? SarifRule::kOnlyAssigned : SarifRule::kDeadIdentifier;
    Add(rule,
        Sentence(e.only_assigned ? "Used only in assignment" : "Dead variable or constant",
                 DeclarationWithScope(s_, x), where),
        IdentifierSpot(x), IdentifierIdentity(x, e.is_local));
  }
}

void Collector::NestedLoops() {
  if (s_.run.AnalysisPhase < 2) return;
  for (int32_t p = 1; p <= t_.ProcCount; ++p) {
    const ProcedureRecord& proc = t_.Procs[p];
    // The limit itself counts: a depth equal to kNestedLoopDepth is reported. Declarations
    // sections and DLL procedures are passed over.
    if (proc.IsDeclarations || proc.IsDll || proc.MaxLoopDepth < kNestedLoopDepth) continue;
    Add(SarifRule::kNestedLoops,
        Sentence("Nested loops",
                 std::string(Trim(proc.Name)) + " (" + std::to_string(proc.MaxLoopDepth) + ")",
                 FileDisplayName(s_, proc.FileIndex)),
        ProcedureSpot(p), ProcedureIdentity(proc));
  }
}

void Collector::NeedlessGlobals() {
  // Both judgements read what the second pass counted.
  if (s_.run.AnalysisPhase < 2) return;
  // Built once before both loops, which ask it about one entry at a time.
  const OutsideUses uses(s_);
  for (int32_t p = 1; p <= t_.ProcCount; ++p) {
    if (!IsNeedlessGlobalProc(s_, uses, p)) continue;
    const ProcedureRecord& proc = t_.Procs[p];
    Add(SarifRule::kNeedlessGlobal,
        Sentence("Needless global", ProcDisplayName(proc), FileDisplayName(s_, proc.FileIndex)),
        ProcedureSpot(p), ProcedureIdentity(proc));
  }
  for (int32_t i = 1; i <= t_.IdentCount; ++i) {
    if (!IsNeedlessGlobalIdent(s_, uses, i)) continue;
    const IdentifierRecord& x = t_.IdentTable[i];
    // Entries of IdentTable are not locals, hence the false: the identity is the name without a
    // procedure.
    Add(SarifRule::kNeedlessGlobal,
        Sentence("Needless global", DeclarationWithScope(s_, x), FileDisplayName(s_, x.FileIndex)),
        IdentifierSpot(x), IdentifierIdentity(x, false));
  }
}

void Collector::MissingFiles() {
  for (int32_t f = 1; f <= s_.files.FileCount; ++f) {
    if (!IsMissingProjectFile(s_.files[f])) continue;
    // The file is not there to point at: the project file's line naming it is.
    SourceSpot spot = FileStart(0);
    spot.kind = SourceSpot::Kind::kProjectEntry;
    // The spot's file is the project (0), while `named` carries the number of the absent file, so
    // the entry naming it can be looked up.
    spot.named = f;
    spot.word = FileNameOf(s_, f);
    Add(SarifRule::kMissingFile, Sentence("File of the project not found", spot.word, ""), spot,
        "missing " + spot.word);
  }
}

}  // namespace

// The order of the calls is the order of the findings in the result: problems, then needless
// globals, then missing files. The collector lives only for this call, so the reference it holds
// to the session does not outlast it.
std::vector<SarifFinding> SarifFindings(const Session& session) {
  Collector collector(session);
  collector.Problems();
  collector.NeedlessGlobals();
  collector.MissingFiles();
  return collector.Take();
}

}  // namespace quillon
