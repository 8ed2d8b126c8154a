// Dead identifiers, needless globals and the problem report's findings, on a
// small fixture and on the sample project.
#include "analysis/findings.h"

#include <gtest/gtest.h>

#include "analysis/refs_test_project.h"

namespace quillon {
namespace {

using Names = std::vector<std::string>;

// The findings as names: files by module name, procedures by name (a DLL
// procedure with "declaring file/library"), identifiers by name with "*"
// when only assigned, complexity as "name=value".
struct FindingNames {
  std::array<Names, 8> lists;
  std::array<bool, 8> available{};
};

FindingNames Describe(RefsProject& p) {
  FindingNames out;
  const auto lists = ProblemFindings(p.session);
  auto module = [&](int32_t f) { return p.session.files[f].ModuleName; };
  for (size_t k = 0; k < 8; ++k) {
    const FindingList& l = lists[k];
    out.available[k] = l.available;
    Names& n = out.lists[k];
    for (int32_t f : l.files) n.push_back(module(f));
    for (const DeadProcedureEntry& e : l.procedures) {
      std::string s(TrimRight(p.T().Procs[e.proc].Name));
      if (e.library_file != 0) {
        s += " " + module(e.declaring_file) + "/" +
             std::string(TrimRight(p.session.files[e.library_file].Name.substr(
                 p.session.files[e.library_file].Name.rfind('/') + 1)));
      }
      n.push_back(s);
    }
    for (const DeadIdentifierEntry& e : l.identifiers) {
      const IdentifierRecord& r = e.is_local ? p.T().LocalTable[e.index] : p.T().IdentTable[e.index];
      n.push_back(std::string(TrimRight(r.Name)) + (e.only_assigned ? "*" : ""));
    }
    for (const ComplexProcedureEntry& e : l.complex) {
      n.push_back(std::string(TrimRight(p.T().Procs[e.proc].Name)) + "=" +
                  std::to_string(e.complexity));
    }
    if (l.applies) n.push_back("yes");
  }
  return out;
}

Names NeedlessProcs(RefsProject& p) {
  OutsideUses uses(p.session);
  Names out;
  for (int32_t i = 1; i <= p.T().ProcCount; ++i) {
    if (IsNeedlessGlobalProc(p.session, uses, i)) out.emplace_back(TrimRight(p.T().Procs[i].Name));
  }
  return out;
}

Names NeedlessIdents(RefsProject& p) {
  OutsideUses uses(p.session);
  Names out;
  for (int32_t i = 1; i <= p.T().IdentCount; ++i) {
    if (IsNeedlessGlobalIdent(p.session, uses, i)) {
      out.emplace_back(TrimRight(p.T().IdentTable[i].Name));
    }
  }
  return out;
}

TEST(Findings, DeadIdentifierRules) {
  struct Case {
    int passing, assignments, references;
    bool dead, only_assigned;
  } cases[] = {
      {0, 0, 0, true, false}, {0, 2, 0, true, true},  {0, 1, 1, false, false},
      {1, 1, 0, false, false},  // a ByRef parameter passes its value back
      {2, 1, 0, true, true},    {1, 0, 0, true, false}, {2, 0, 3, false, false},
  };
  for (const Case& c : cases) {
    IdentifierRecord r;
    r.Passing = static_cast<uint8_t>(c.passing);
    r.Assignments = c.assignments;
    r.References = c.references;
    EXPECT_EQ(IsDeadIdentifier(r), c.dead) << c.passing << c.assignments << c.references;
    EXPECT_EQ(UsedOnlyInAssignment(r), c.only_assigned) << c.passing << c.assignments;
  }
}

TEST(Findings, ProblemListsOfAFixture) {
  RefsProject p;
  RefsProject::Load(p, "refs_dead", "DEAD.VBP");
  const FindingNames f = Describe(p);
  EXPECT_EQ(f.lists[0], Names{});
  EXPECT_EQ(f.lists[1], Names{"ModB"});
  EXPECT_EQ(f.lists[2], (Names{"Never", "Sleep ModB/KERNEL"}));
  // Module-level ones first, then locals, the event procedure's too; not the
  // ByRef parameter result, which passes its value back.
  EXPECT_EQ(f.lists[3], (Names{"gUnused", "mSetOnly*", "onlySet*", "copy*", "unusedInEvent"}));
  EXPECT_EQ(f.lists[4], Names{"Classify=10"});
  EXPECT_EQ(f.lists[5], Names{"Plain"});
  EXPECT_EQ(f.lists[6], Names{"yes"});
  EXPECT_EQ(f.lists[7], Names{"yes"});
  // Used only inside ModA; gShared is used by ModB, gUnused is dead instead.
  EXPECT_EQ(NeedlessIdents(p), (Names{"gOnlyA", "LIMIT"}));
  // Never is dead, Run is called from ModA, SetBack is private.
  EXPECT_EQ(NeedlessProcs(p), (Names{"Main", "Helper", "Classify"}));
}

TEST(Findings, EachListWaitsForItsPhase) {
  RefsProject p;
  RefsProject::Load(p, "refs_dead", "DEAD.VBP");
  p.session.run.AnalysisPhase = 1;
  FindingNames f = Describe(p);
  EXPECT_EQ(f.available, (std::array<bool, 8>{true, true, false, false, false, true, true, true}));
  EXPECT_TRUE(f.lists[2].empty() && f.lists[3].empty() && f.lists[4].empty());
  p.session.run.AnalysisPhase = 0;
  f = Describe(p);
  EXPECT_EQ(f.available,
            (std::array<bool, 8>{true, false, false, false, false, false, false, true}));
  EXPECT_EQ(f.lists[7], Names{"yes"});
}

TEST(Findings, OnlyBinaryFiles) {
  RefsProject p;
  p.Add("BIN.FRM", std::string("\xff\xcc", 2) + std::string(14, '\0') + "Bin\r\nrest");
  p.Add("BIN.BAS", std::string("\xfc\x05\x02", 3) + "binary module");
  p.Add("BIN.MAK", "BIN.FRM\r\nBIN.BAS\r\n");
  p.Open("BIN.MAK");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  const FindingNames f = Describe(p);
  EXPECT_EQ(f.lists[0].size(), 2u);
  for (size_t k = 1; k < 5; ++k) EXPECT_EQ(f.lists[k], Names{}) << k;
}

// A file the disk lacks was never read: nothing is known of its Option
// Explicit.
TEST(Findings, OnlyFilesReadCanLackOptionExplicit) {
  RefsProject p;
  p.Add("READ.BAS", VbText({"Sub Main ()", "End Sub"}));
  p.Add("P.MAK", "READ.BAS\r\nMISSING.BAS\r\n");
  p.Open("P.MAK");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  EXPECT_EQ(Describe(p).lists[1], Names{"READ.BAS"});
}

// The same private Declare in two modules: each dead copy names its own
// module, not the first one of that name and library.
TEST(Findings, PrivateDeclaresOfOneNameNameTheirOwnFile) {
  RefsProject p;
  p.Add("A.BAS", VbText({"Private Declare Sub MessageBeep Lib \"User\" (ByVal n As Integer)",
                         "Sub Main ()", "End Sub"}));
  p.Add("B.BAS", VbText({"Private Declare Sub MessageBeep Lib \"User\" (ByVal n As Integer)"}));
  p.Add("TWO.MAK", "A.BAS\r\nB.BAS\r\n");
  p.Open("TWO.MAK");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  EXPECT_EQ(Describe(p).lists[2], (Names{"MessageBeep A.BAS/USER", "MessageBeep B.BAS/USER"}));
}

// What a careful reader of samples/inventory expects (its EXPECTED.txt).
TEST(Findings, InventorySample) {
  RefsProject p;
  p.AddFolder("samples/inventory");
  p.Open("INVENTRY.VBP");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  EXPECT_TRUE(p.ui.messages.empty());
  const FindingNames f = Describe(p);
  EXPECT_EQ(f.lists[0], Names{});
  EXPECT_EQ(f.lists[1], Names{"frmItemEdit"});
  EXPECT_EQ(f.lists[2], (Names{"ShowAbout", "OldFormatDate", "CountDown", "Describe",
                               "GetTickCount InvGlobals/USER"}));
  EXPECT_EQ(f.lists[3], (Names{"mLastSearch*", "RESERVE_ITEMS", "gReadOnly", "lastSwap*",
                               "unusedTotal"}));
  EXPECT_EQ(f.lists[4], Names{"StockLevelText=10"});
  EXPECT_EQ(f.lists[5], Names{});
  EXPECT_EQ(f.lists[6], Names{});
  EXPECT_EQ(f.lists[7], Names{});
  EXPECT_EQ(NeedlessProcs(p), (Names{"PadRight", "StockLevelText"}));
  EXPECT_EQ(NeedlessIdents(p), Names{"SORT_ASCENDING"});
  EXPECT_FALSE(IsDeadIdentifier(p.Local("ParseQuantity", "ok")));
  EXPECT_FALSE(IsDeadIdentifier(p.Ident("APP_VERSION")));
  struct Metric {
    const char* proc;
    int complexity, depth;
  } metrics[] = {{"StockLevelText", 10, 0}, {"SortItems", 4, 2}, {"LoadItems", 4, 1},
                 {"CompareNames", 3, 0},    {"ParseQuantity", 3, 0}};
  for (const Metric& m : metrics) {
    const ProcedureRecord& r = p.T().Procs[p.Proc(m.proc)];
    EXPECT_EQ(r.Complexity, m.complexity) << m.proc;
    EXPECT_EQ(r.MaxLoopDepth >= 2, m.depth >= 2) << m.proc;
  }
}

}  // namespace
}  // namespace quillon
