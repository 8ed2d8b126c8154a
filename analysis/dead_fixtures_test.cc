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

// Visual Basic 5.0 and 6.0: what makes a procedure live or an identifier
// used beyond the calls and uses of 4.0 (interfaces, event sinks, events
// raised, callbacks, Friend members, Enum members, Optional defaults, user
// controls, property pages, user documents and designers, the exposed
// classes of an ActiveX project, members named in strings). Each fixture's
// whole verdict is pinned.
TEST(DeadFixtures, Vb6Liveness) {
  const struct {
    const char* folder;
    const char* project;
    Names dead_procs, dead_idents, needless;
  } cases[] = {
      // Interface members are live with their implementations; a library's
      // interface (ObjSafe.IObjectSafety) names them by its class.
      {"vb6_implements", "IMPL.VBP", {"NeverCalled"}, {}, {"Main"}},
      // A WithEvents variable's handlers answer its events and a set
      // WithEvents variable is used; RaiseEvent calls no procedure of the
      // event's name.
      {"vb6_withevents", "WITHEV.VBP", {"Done", "Progress", "mOther_Done"}, {"mOther*"}, {}},
      // What AddressOf hands out is called, with parameters fixed by its caller.
      {"vb6_addressof",
       "ADDR.VBP",
       {"WndProc"},
       {"hWnd", "uMsg", "wParam", "lParam"},
       {"EnumProc", "Main", "gCount"}},
      {"vb6_friend", "FRIEND.VBP", {"Freeze", "Owner"}, {"value"}, {"Main"}},
      // Enum members are constants; Type fields are none.
      {"vb6_enum_type", "ENUMS.VBP", {}, {"pwThick", "unusedMember", "psDash"}, {"Main"}},
      // Optional parameters' defaults read constants.
      {"vb6_optional", "OPT.VBP", {}, {"NEVER_USED"}, {"Main"}},
      // The events of user controls, property pages, user documents and
      // designers; a user control's properties are its interface, its
      // methods are called through the controls made of it, also when a
      // class bears the control's name.
      {"vb6_designers", "DESIGN.VBP", {"Helper", "Spin", "Tick", "Unused"}, {}, {}},
      // An ActiveX DLL's exposed classes: their public members, variables
      // and Enum members are never dead; Friend and private ones may be.
      {"vb6_exposed", "EXPOSED.VBP", {"Internal", "Stale", "Work"}, {}, {}},
      {"vb6_exposed",
       "EXPOSEDEXE.VBP",
       {"Connect", "Internal", "Log", "Mode", "Stale", "Trace", "Work"},
       {"amSafe", "Timeout", "server"},
       {}},
      // CallByName's literal calls; a literal that is only part of the
      // argument names nothing.
      {"vb6_late_literals", "LATE6.VBP", {"NotNamed", "Refreshed"}, {}, {}},
  };
  for (const auto& c : cases) {
    RefsProject p;
    RefsProject::Load(p, c.folder, c.project);
    EXPECT_GE(p.session.project.VBVersion, 5) << c.project;
    const Verdicts v = Judge(p);
    Names dead = c.dead_procs;
    std::sort(dead.begin(), dead.end());
    Names needless = c.needless;
    std::sort(needless.begin(), needless.end());
    EXPECT_EQ(v.dead_procs, dead) << c.project;
    EXPECT_EQ(v.dead_idents, c.dead_idents) << c.project;
    EXPECT_EQ(v.needless, needless) << c.project;
  }
}

TEST(DeadFixtures, Vb6ImplementsAndEvents) {
  RefsProject impl;
  RefsProject::Load(impl, "vb6_implements", "IMPL.VBP");
  EXPECT_EQ(impl.session.files[impl.File("CSquare")].Implements, (Names{"IShape", "IObjectSafety"}));
  EXPECT_TRUE(IsEventProcedure(impl.session, impl.Proc("IShape_Draw")));
  EXPECT_TRUE(IsEventProcedure(impl.session, impl.Proc("IObjectSafety_SetInterfaceSafetyOptions")));
  EXPECT_FALSE(IsEventProcedure(impl.session, impl.Proc("Outline")));
  EXPECT_TRUE(impl.T().Procs[impl.Proc("Name", impl.File("IShape"))].InInterface);
  EXPECT_TRUE(impl.Local("Draw", "scale_").InInterface);

  RefsProject ev;
  RefsProject::Load(ev, "vb6_withevents", "WITHEV.VBP");
  // Neither "WithEvents" nor "Event" is taken for a variable.
  Names idents;
  for (int32_t i = 1; i <= ev.T().IdentCount; ++i) {
    idents.emplace_back(TrimRight(ev.T().IdentTable[i].Name));
    EXPECT_EQ(ev.T().IdentTable[i].WithEvents, idents.back() == "mWorker" || idents.back() == "mSecond")
        << idents.back();
  }
  EXPECT_EQ(idents, (Names{"mWorker", "mOther", "mSecond", "mSteps"}));
  EXPECT_TRUE(IsEventProcedure(ev.session, ev.Proc("mWorker_Progress")));
  EXPECT_FALSE(IsEventProcedure(ev.session, ev.Proc("mOther_Done")));
  EXPECT_EQ(ev.CalleeNames("Run"), Names{});
  EXPECT_EQ(RefsProject::Counts(ev.Local("Run", "i")), std::make_pair(1, 2));  // RaiseEvent's argument

  RefsProject addr;
  RefsProject::Load(addr, "vb6_addressof", "ADDR.VBP");
  EXPECT_EQ(addr.CalleeNames("Main"), (Names{"SetTimer", "TimerProc", "EnumWindows", "EnumProc"}));
  EXPECT_TRUE(addr.Local("TimerProc", "dwTime").InInterface);
  EXPECT_FALSE(addr.Local("WndProc", "hWnd").InInterface);
}

// Friend members are public in the project but no global procedures, and
// none of the project's interface; read as a 4.0 project, the same lines
// are no procedure headers.
TEST(DeadFixtures, Vb6FriendMembers) {
  RefsProject p;
  RefsProject::Load(p, "vb6_friend", "FRIEND.VBP");
  for (const char* name : {"Deposit", "Balance", "Owner", "Audit", "Freeze"}) {
    const ProcedureRecord& r = p.T().Procs[p.Proc(name)];
    EXPECT_TRUE(r.IsFriend && r.IsPublic && !r.InInterface) << name;
  }
  EXPECT_TRUE(p.T().Procs[p.Proc("Audit")].IsStatic);
  EXPECT_TRUE(p.T().Procs[p.Proc("Balance")].IsFunction);
  EXPECT_EQ(p.T().Procs[p.Proc("Owner", 0, 2)].PropertyKind, 2);
  EXPECT_EQ(p.T().GlobalProcCount, 1);  // Main
  EXPECT_EQ(p.CalleeNames("Main"), (Names{"Deposit", "Balance", "Owner", "Audit"}));

  RefsProject four;
  RefsProject::Load(four, "vb6_friend", "FRIEND4.VBP");
  EXPECT_EQ(four.session.project.VBVersion, 4);
  EXPECT_EQ(four.T().ProcCount, 3);  // two declarations sections and Main
}

// Enum members are constants of their module, with the values Visual Basic
// gives those without one; the fields of a Type are no variables.
TEST(DeadFixtures, Vb6EnumMembersAndTypeFields) {
  RefsProject p;
  RefsProject::Load(p, "vb6_enum_type", "ENUMS.VBP");
  Names idents;
  for (int32_t i = 1; i <= p.T().IdentCount; ++i) {
    const IdentifierRecord& r = p.T().IdentTable[i];
    idents.emplace_back(TrimRight(r.Name));
    EXPECT_TRUE(r.IsConst && r.IsEnumMember) << r.Name;
    EXPECT_EQ(r.IsGlobal, r.TypeName != "PenWidth") << r.Name;
  }
  // plMax once: its #If branches are alternatives, inside an Enum as elsewhere.
  EXPECT_EQ(idents, (Names{"pcBlack", "pcRed", "pcGreen", "pwThin", "pwThick", "unusedMember",
                           "plMax", "psSolid", "psDash"}));
  EXPECT_EQ(p.Ident("plMax").ValueOrBounds, "32767");
  EXPECT_EQ(p.Ident("pcGreen").ValueOrBounds, "pcRed + 1");
  EXPECT_EQ(p.Ident("pcGreen").TypeName, "PenColor");
  EXPECT_EQ(p.Ident("unusedMember").ValueOrBounds, "0");
  EXPECT_EQ(RefsProject::Counts(p.Ident("pcRed")), std::make_pair(0, 1));  // by [pc Custom]
  EXPECT_EQ(RefsProject::Counts(p.Ident("pcBlack")), std::make_pair(0, 1));  // from CPen
  EXPECT_EQ(LocalNames(p, "Main"), (Names{"s", "p"}));
}

// Optional and ParamArray parameters, and the constants their defaults read.
TEST(DeadFixtures, Vb6OptionalAndParamArray) {
  RefsProject p;
  RefsProject::Load(p, "vb6_optional", "OPT.VBP");
  EXPECT_EQ(LocalNames(p, "Resize"), (Names{"size", "title", "flags"}));
  EXPECT_EQ(p.Local("Resize", "size").Passing, 2);
  EXPECT_EQ(p.Local("Resize", "size").TypeName, "Long");
  EXPECT_EQ(p.Local("Resize", "flags").Passing, 1);
  EXPECT_EQ(p.Local("Report", "values").ValueOrBounds, "()");
  EXPECT_EQ(p.Local("Report", "values").TypeName, "Variant");
  EXPECT_EQ(RefsProject::Counts(p.Ident("DEFAULT_SIZE")), std::make_pair(0, 1));
  EXPECT_EQ(RefsProject::Counts(p.Ident("DEFAULT_NAME")), std::make_pair(0, 1));
  EXPECT_EQ(RefsProject::Counts(p.Local("Resize", "size")), std::make_pair(0, 1));
}

TEST(DeadFixtures, Vb6DesignersAndExposedClasses) {
  RefsProject d;
  RefsProject::Load(d, "vb6_designers", "DESIGN.VBP");
  for (const char* name : {"UserControl_Paint", "tmrSpin_Timer", "PropertyPage_ApplyChanges",
                           "txtValue_Change", "UserDocument_Show", "DataEnvironment_Initialize",
                           "rsOrders_WillMove", "AddinInstance_OnConnection", "ucDial1_Changed"}) {
    EXPECT_TRUE(IsEventProcedure(d.session, d.Proc(name))) << name;
  }
  EXPECT_FALSE(IsEventProcedure(d.session, d.Proc("LoadNotes")));
  EXPECT_TRUE(d.T().Procs[d.Proc("Value", 0, 2)].InInterface);
  EXPECT_FALSE(d.T().Procs[d.Proc("Reset")].InInterface);
  EXPECT_EQ(d.CalleeNames("cmdReset_Click"), Names{"Reset"});

  RefsProject x;
  RefsProject::Load(x, "vb6_exposed", "EXPOSED.VBP");
  EXPECT_TRUE(IsActiveXProject(x.session.project));
  EXPECT_TRUE(x.session.files[x.File("CApi")].IsExposed);
  EXPECT_FALSE(x.session.files[x.File("CInternal")].IsExposed);
  EXPECT_TRUE(x.T().Procs[x.Proc("Connect")].InInterface);
  EXPECT_FALSE(x.T().Procs[x.Proc("Internal")].InInterface);
  EXPECT_TRUE(x.Ident("Timeout").InInterface && x.Ident("amSafe").InInterface);
  EXPECT_FALSE(x.Ident("mMode").InInterface);
  RefsProject exe;
  RefsProject::Load(exe, "vb6_exposed", "EXPOSEDEXE.VBP");
  EXPECT_FALSE(IsActiveXProject(exe.session.project));
  EXPECT_FALSE(exe.T().Procs[exe.Proc("Connect")].InInterface);
}

}  // namespace
}  // namespace quillon
