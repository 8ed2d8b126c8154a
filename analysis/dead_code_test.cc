// What is dead and what is needlessly global on small projects shaped like
// real ones: Declares repeated in several files, names used in declarations,
// procedures named like keywords, late-bound members, continued lines. Each
// fixture pins every judgement of the project, so a use found or lost shows.
#include <gtest/gtest.h>

#include "analysis/findings.h"
#include "analysis/liveness.h"
#include "analysis/name_lookup.h"
#include "analysis/refs_test_project.h"

namespace quillon {
namespace {

using Names = std::vector<std::string>;

std::string Trimmed(const std::string& s) { return std::string(TrimRight(s)); }

// Dead procedures by name; a DLL procedure as "name Module" with the module
// of its Declare.
Names DeadProcedures(RefsProject& p) {
  Names out;
  for (int32_t i = 1; i <= p.T().ProcCount; ++i) {
    if (!IsDeadProcedure(p.session, i)) continue;
    const ProcedureRecord& r = p.T().Procs[i];
    std::string name = Trimmed(r.Name);
    if (r.IsDll) {
      const int32_t d = FindDllDeclaration(p.T(), r);
      name += " " + (d == 0 ? std::string("?") : p.session.files[p.T().DllTable[d].DeclaringFile].ModuleName);
    }
    out.push_back(name);
  }
  return out;
}

// Dead module-level identifiers, then dead locals, "*" when only assigned.
Names DeadIdentifiers(RefsProject& p) {
  Names out;
  auto add = [&](const IdentifierRecord& r) {
    if (IsDeadIdentifier(r)) out.push_back(Trimmed(r.Name) + (UsedOnlyInAssignment(r) ? "*" : ""));
  };
  for (int32_t i = 1; i <= p.T().IdentCount; ++i) add(p.T().IdentTable[i]);
  for (int32_t i = 1; i <= p.T().LocalCount; ++i) add(p.T().LocalTable[i]);
  return out;
}

// Needless global procedures, then needless global identifiers.
Names NeedlessGlobals(RefsProject& p) {
  OutsideUses uses(p.session);
  Names out;
  for (int32_t i = 1; i <= p.T().ProcCount; ++i) {
    if (IsNeedlessGlobalProc(p.session, uses, i)) out.push_back(Trimmed(p.T().Procs[i].Name));
  }
  for (int32_t i = 1; i <= p.T().IdentCount; ++i) {
    if (IsNeedlessGlobalIdent(p.session, uses, i)) out.push_back(Trimmed(p.T().IdentTable[i].Name));
  }
  return out;
}

// The DLL procedure copied from the Declare in module.
int32_t DllProc(RefsProject& p, std::string_view name, std::string_view module) {
  for (int32_t i = 1; i <= p.T().ProcCount; ++i) {
    const ProcedureRecord& r = p.T().Procs[i];
    if (!r.IsDll || !EqualsNoCaseTrimmed(r.Name, name)) continue;
    const int32_t d = FindDllDeclaration(p.T(), r);
    if (d != 0 && p.T().DllTable[d].DeclaringFile == p.File(module)) return i;
  }
  ADD_FAILURE() << "no Declare of " << name << " in " << module;
  return 0;
}

Resolution LookUp(RefsProject& p, int32_t proc, std::initializer_list<std::string_view> before,
                  std::string_view line, std::string_view word) {
  NameLookup lookup(p.session, proc);
  for (std::string_view l : before) lookup.Line(l);
  return lookup.WordAt(line, line.find(word));
}

TEST(DeadCode, ACallBindsToTheDeclareVisibleFromItsFile) {
  RefsProject p;
  RefsProject::Load(p, "dead_declare_scope", "DECLARE.VBP");
  const int32_t form1 = DllProc(p, "GetTickCount", "Form1");
  const int32_t module1 = DllProc(p, "GetTickCount", "Module1");
  const int32_t module2 = DllProc(p, "GetTickCount", "Module2");
  // The file's own Declare first; then the public one. Form2 sees no
  // private Declare of another file, so it neither calls Form1's copy nor
  // Module2's GetVersion.
  EXPECT_EQ(p.T().Procs[p.Proc("Form_Load", p.File("Form1"))].Callees, std::vector<int32_t>{form1});
  EXPECT_EQ(p.T().Procs[p.Proc("Form_Load", p.File("Form2"))].Callees,
            (std::vector<int32_t>{module1, p.Proc("Elapsed")}));
  EXPECT_EQ(p.T().Procs[p.Proc("Elapsed")].Callees, std::vector<int32_t>{module2});
  // Form3's copy is the dead one, and it is named with its own file.
  EXPECT_EQ(DeadProcedures(p), (Names{"GetTickCount Form3", "GetVersion Module2", "GetFreeSpace Module1"}));
  EXPECT_EQ(DeadIdentifiers(p), Names{});
  EXPECT_EQ(NeedlessGlobals(p), Names{});
  // The viewer links the word to the Declare the pass bound it to.
  const Resolution r = LookUp(p, p.Proc("Form_Load", p.File("Form2")), {"    Dim t As Long"},
                              "    t = GetTickCount() + Elapsed()", "GetTickCount");
  EXPECT_EQ(r.kind, FoundKind::kOtherFileProc);
  EXPECT_EQ(r.index, module1);
}

TEST(DeadCode, NamesInDeclarationsAreUses) {
  RefsProject p;
  RefsProject::Load(p, "dead_const_refs", "CONSTS.VBP");
  // Constant values, array bounds, a fixed string's length and a Type
  // field's bounds read their names; the declared names record nothing,
  // and neither do a Declare's parameters (wMsg) or its types.
  EXPECT_EQ(DeadIdentifiers(p), (Names{"UNUSED_CONST", "CHAIN_B", "wMsg"}));
  EXPECT_EQ(RefsProject::Counts(p.Ident("WM_USER")), std::make_pair(0, 1));
  EXPECT_EQ(RefsProject::Counts(p.Ident("EM_LINESCROLL")), std::make_pair(0, 1));
  EXPECT_EQ(RefsProject::Counts(p.Ident("CONT_BASE")), std::make_pair(0, 1));  // on a continued line
  EXPECT_EQ(RefsProject::Counts(p.Ident("NAME_LEN")), std::make_pair(0, 1));
  EXPECT_EQ(RefsProject::Counts(p.Ident("FIELD_COUNT")), std::make_pair(0, 1));
  // Used only by the declarations of their own module.
  EXPECT_EQ(NeedlessGlobals(p), (Names{"Main", "WM_USER", "MAX_ITEMS", "NAME_LEN", "FIELD_COUNT",
                                       "BUF_LO", "BUF_HI", "CHAIN_A", "CONT_BASE"}));
  EXPECT_EQ(DeadProcedures(p), Names{});
  // A module of declarations alone depends on nothing outside it.
  EXPECT_EQ(p.UsesNames("Consts"), Names{});
}

TEST(DeadCode, ProceduresAndVariablesNamedLikeKeywords) {
  RefsProject p;
  RefsProject::Load(p, "dead_keyword_proc", "KEYWORD.VBP");
  // Load "a.dat" calls Files' Load, d.Load the class's; Base is read.
  EXPECT_EQ(p.CalleeNames("Main"), (Names{"Load", "Load"}));
  EXPECT_EQ(RefsProject::Counts(p.Ident("Base")), std::make_pair(1, 1));
  EXPECT_EQ(DeadProcedures(p), (Names{"Unused", "Save"}));
  EXPECT_EQ(DeadIdentifiers(p), Names{});
  EXPECT_EQ(NeedlessGlobals(p), Names{"Main"});
  // A keyword nobody declares is still no name.
  EXPECT_FALSE(LookUp(p, p.Proc("Main"), {}, "    If Base > 0 Then Beep", "If").found());
  EXPECT_EQ(LookUp(p, p.Proc("Main"), {}, "    Load \"a.dat\"", "Load").index,
            p.Proc("Load", p.File("Files")));
}

TEST(DeadCode, LateBoundMembersUseEveryPublicMemberOfTheirName) {
  RefsProject p;
  RefsProject::Load(p, "dead_late_bound", "LATE.VBP");
  // A collection item, an Object, a Variant (both property procedures), a
  // With block on an Object and a chain through Screen are late bound; a
  // control's members and a member missing from a known class are not.
  EXPECT_EQ(p.CalleeNames("RunAll"), (Names{"ItemCommand", "Bump", "Label", "Label", "Tick", "Refresh3"}));
  EXPECT_EQ(DeadProcedures(p), (Names{"Never", "Prepare", "Missing"}));
  EXPECT_EQ(NeedlessGlobals(p), Names{});
  EXPECT_EQ(DeadIdentifiers(p), Names{});
  const int32_t run_all = p.Proc("RunAll");
  const Resolution r = LookUp(p, run_all, {"    Dim o As Object"}, "    o.Bump", "Bump");
  EXPECT_EQ(r.kind, FoundKind::kOtherFileProc);
  EXPECT_EQ(r.index, p.Proc("Bump"));
  EXPECT_FALSE(LookUp(p, p.Proc("Form_Load"), {}, "    txtName.Prepare", "Prepare").found());
  // Nothing of that name among forms and classes: nothing found.
  EXPECT_FALSE(LookUp(p, run_all, {}, "    o.Vanish", "Vanish").found());
}

TEST(DeadCode, AContinuedLineStartsNoStatement) {
  RefsProject p;
  RefsProject::Load(p, "dead_continued", "CONT.VBP");
  // "Limit = 5" after "And _" compares; "total = _" still assigns; the
  // second item of a continued Dim declares (the global Spare is not read).
  EXPECT_EQ(RefsProject::Counts(p.Ident("Limit")), std::make_pair(0, 1));
  EXPECT_EQ(RefsProject::Counts(p.Ident("Width")), std::make_pair(1, 2));
  EXPECT_EQ(DeadIdentifiers(p), (Names{"Spare", "total*"}));
  EXPECT_EQ(NeedlessGlobals(p), (Names{"Main", "Width", "Limit"}));
  // The viewer reads the lines as the pass does.
  const Resolution r = LookUp(p, p.Proc("Main"), {"    If Width > 0 And _"},
                              "        Limit = 5 Then MsgBox \"ok\"", "Limit");
  EXPECT_EQ(r.kind, FoundKind::kIdent);
  EXPECT_EQ(r.index, p.IdentIndex("Limit"));
}

}  // namespace
}  // namespace quillon
