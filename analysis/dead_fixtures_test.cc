// Projects whose code is in use although the usual shapes miss the use:
// what they report dead or needlessly global is pinned whole, so a use that
// is found again never turns into a dead item a user would delete.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/findings.h"
#include "analysis/liveness.h"
#include "analysis/refs_test_project.h"

namespace quillon {
namespace {

using Names = std::vector<std::string>;

struct Verdicts {
  Names dead_procs;   // sorted
  Names dead_idents;  // per file, module-level first, then locals; "*" when only assigned
  Names needless;     // procedures and identifiers, sorted
};

Verdicts Judge(RefsProject& p) {
  Verdicts v;
  const auto lists = ProblemFindings(p.session);
  for (const DeadProcedureEntry& e : lists[2].procedures) {
    v.dead_procs.emplace_back(TrimRight(p.T().Procs[e.proc].Name));
  }
  for (const DeadIdentifierEntry& e : lists[3].identifiers) {
    const IdentifierRecord& r = e.is_local ? p.T().LocalTable[e.index] : p.T().IdentTable[e.index];
    v.dead_idents.push_back(std::string(TrimRight(r.Name)) + (e.only_assigned ? "*" : ""));
  }
  OutsideUses uses(p.session);
  for (int32_t i = 1; i <= p.T().ProcCount; ++i) {
    if (IsNeedlessGlobalProc(p.session, uses, i)) v.needless.emplace_back(TrimRight(p.T().Procs[i].Name));
  }
  for (int32_t i = 1; i <= p.T().IdentCount; ++i) {
    if (IsNeedlessGlobalIdent(p.session, uses, i)) {
      v.needless.emplace_back(TrimRight(p.T().IdentTable[i].Name));
    }
  }
  std::sort(v.dead_procs.begin(), v.dead_procs.end());
  std::sort(v.needless.begin(), v.needless.end());
  return v;
}

// The locals of procedure proc, by name.
Names LocalNames(RefsProject& p, std::string_view proc) {
  Names out;
  const ProcedureRecord& r = p.T().Procs[p.Proc(proc)];
  for (int32_t i = r.FirstLocal; i >= 1 && i <= r.LastLocal; ++i) {
    out.emplace_back(TrimRight(p.T().LocalTable[i].Name));
  }
  return out;
}

// Sub Main starts the program from any code module when a module is read
// first, or when the .VBP's Startup names it; a form read first, or named
// as the startup, leaves Main dead while nothing calls it.
TEST(DeadFixtures, SubMainOfAnyModuleStarts) {
  const Names kMainDead = {"GetTickCount", "Init", "Main", "Never", "Tidy", "Unused"};
  const Names kMainLive = {"Never", "Tidy", "Unused"};
  struct Case {
    const char* project;
    Names dead_procs;
  } cases[] = {
      {"MODFIRST.VBP", kMainLive},
      {"MODFIRST.MAK", kMainLive},
      {"STARTUP.VBP", kMainLive},
      {"FORMSTART.VBP", kMainDead},
  };
  for (const Case& c : cases) {
    RefsProject p;
    RefsProject::Load(p, "dead_sub_main", c.project);
    const Verdicts v = Judge(p);
    EXPECT_EQ(v.dead_procs, c.dead_procs) << c.project;
    EXPECT_EQ(v.dead_idents, Names{}) << c.project;
  }
}

// A ReDim of an array declared elsewhere sizes that array: a global of a
// module read later, a Dim before it, a parameter, a module-level array.
// Only an array declared nowhere becomes a local.
TEST(DeadFixtures, ReDimOfAnArrayDeclaredElsewhere) {
  RefsProject p;
  RefsProject::Load(p, "dead_redim", "REDIM.VBP");
  const Verdicts v = Judge(p);
  EXPECT_EQ(v.dead_procs, Names{});
  EXPECT_EQ(v.dead_idents, (Names{"tmp*"}));
  EXPECT_EQ(v.needless, Names{}) << "Items is used from Early";
  EXPECT_EQ(LocalNames(p, "Fill"), Names{});
  EXPECT_EQ(LocalNames(p, "Build"), Names{"sOut"});
  EXPECT_EQ(p.Local("Build", "sOut").TypeName, "String");
  EXPECT_EQ(LocalNames(p, "Resize"), Names{"arr"});
  EXPECT_EQ(LocalNames(p, "Buffer"), Names{});
  EXPECT_EQ(LocalNames(p, "Scratch"), Names{"tmp"});
  EXPECT_EQ(RefsProject::Counts(p.Ident("Items")), std::make_pair(2, 1));
  EXPECT_EQ(RefsProject::Counts(p.Ident("mBuf")), std::make_pair(1, 1));
  // Every procedure's locals still lie inside the table, each its own.
  for (int32_t i = 1; i <= p.T().LocalCount; ++i) {
    const ProcedureRecord& r = p.T().Procs[p.T().LocalTable[i].ProcIndex];
    EXPECT_TRUE(r.FirstLocal <= i && i <= r.LastLocal) << p.T().LocalTable[i].Name;
  }
  EXPECT_TRUE(p.T().redim_locals.empty());
}

// One procedure or declaration per #If block, whichever branch is compiled:
// alternative headers, whole alternative procedures, nested blocks,
// alternative Declare, Dim and Const lines.
TEST(DeadFixtures, ConditionalCompilationAlternatives) {
  RefsProject p;
  RefsProject::Load(p, "dead_cond_compile", "COND.VBP");
  const Verdicts v = Judge(p);
  EXPECT_EQ(v.dead_procs, (Names{"Only16", "Unused"}));
  EXPECT_EQ(v.dead_idents, Names{});
  EXPECT_EQ(v.needless, Names{"MAX_LEN"});  // W and Twice are called from Main

  auto count = [&](std::string_view name) {
    int n = 0;
    for (int32_t i = 1; i <= p.T().ProcCount; ++i) n += EqualsNoCaseTrimmed(p.T().Procs[i].Name, name);
    return n;
  };
  for (const char* name : {"W", "Twice", "Trace", "GetTickCount"}) EXPECT_EQ(count(name), 1) << name;
  EXPECT_EQ(p.T().DllCount, 1);
  EXPECT_EQ(p.session.files.FileCount, 3);  // the library of the first Declare only
  EXPECT_EQ(p.T().IdentCount, 2);           // mStart, MAX_LEN
  EXPECT_EQ(p.Ident("MAX_LEN").ValueOrBounds, "260");
  EXPECT_EQ(p.Ident("mStart").TypeName, "Long");
  EXPECT_EQ(LocalNames(p, "Form_Load"), Names{"n"});
  EXPECT_EQ(p.Local("Form_Load", "n").TypeName, "Long");
  // The first header gives the parameters; a later one is read as neither
  // code nor a header of its own.
  EXPECT_EQ(LocalNames(p, "W"), Names{"h"});
  EXPECT_EQ(p.Local("W", "h").TypeName, "Long");
  EXPECT_EQ(RefsProject::Counts(p.Local("W", "h")), std::make_pair(0, 1));
  EXPECT_EQ(RefsProject::Counts(p.Local("Twice", "x")), std::make_pair(0, 2));
  // Both bodies of Twice are its code.
  EXPECT_EQ(p.CalleeNames("Twice"), (Names{"Wide", "Narrow"}));
  EXPECT_EQ(p.CalleeNames("W"), (Names{"Trace", "Helper"}));
}

// What only files saved in binary format use: their bytes name it, as a
// whole word or after a length, once per file however often.
TEST(DeadFixtures, UsedOnlyFromBinaryFiles) {
  RefsProject p;
  RefsProject::Load(p, "dead_binary_use", "BINUSE.MAK");
  ASSERT_TRUE(p.session.files[1].IsBinary && p.session.files[3].IsBinary);
  const Verdicts v = Judge(p);
  // Shadow stands only inside ShadowBox, Unused only inside xUnused.
  EXPECT_EQ(v.dead_procs, (Names{"GetVersion", "Shadow", "Unused"}));
  EXPECT_EQ(v.dead_idents, Names{"gUnused"});
  EXPECT_EQ(v.needless, Names{"Tally"});  // called from Helper only
  EXPECT_FALSE(IsDeadProcedure(p.session, p.Proc("Tally")));  // through Helper
  EXPECT_EQ(RefsProject::Counts(p.Ident("Counter")), std::make_pair(2, 3));
  EXPECT_EQ(RefsProject::Counts(p.Ident("MAX_ITEMS")), std::make_pair(0, 1));
  EXPECT_EQ(p.UsesNames("frmBin"), (Names{"HELPERS.BAS", ""}));  // the module, USER
  EXPECT_EQ(p.UsesNames("BINMOD.BAS"), Names{"HELPERS.BAS"});
  EXPECT_EQ(p.UsedByNames("HELPERS.BAS"), (Names{"frmBin", "BINMOD.BAS"}));
}

// The bytes of a binary file are read in pieces: a name may stand across
// two of them. A run of letters longer than any name names nothing.
TEST(DeadFixtures, BinaryFileWordsAcrossPiecesAndOverlongRuns) {
  RefsProject p;
  std::string bytes = std::string("\xfc\x05\x02", 3) + std::string(65536 - 3 - 3, '\0');
  bytes += "Spread";  // across the 65536th byte
  bytes += "\x01" + std::string(300, 'a') + "Long";
  bytes += "\x01" + std::string(2, '9') + "Digit";
  p.Add("BIN.BAS", bytes);
  p.Add("CODE.BAS", VbText({"Sub Spread ()", "End Sub", "Sub Long ()", "End Sub",
                           "Sub Digit ()", "End Sub", "Sub Main ()", "End Sub"}));
  p.Add("P.MAK", "CODE.BAS\r\nBIN.BAS\r\n");
  p.Open("P.MAK");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  EXPECT_EQ(Judge(p).dead_procs, (Names{"Digit", "Long"}));
}

}  // namespace
}  // namespace quillon
