// Growth, limits, steps between the passes, lookups and kind texts of the
// analysis tables.
#include "analysis/tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "analysis/declaration_parser.h"
#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/native.h"
#include "platform/scripted_ui.h"

namespace quillon {
namespace {

// A reference of the procedure to its first local.
ReferenceRecord LocalUse(int32_t procedure) {
  // Identifier 1 is the first used entry of LocalTable, entry 0 being unused. The growth tests
  // look only at counts, capacities and messages, so they can append this record even when no
  // local exists.
  return {.Procedure = procedure, .Identifier = 1, .IsLocal = 1, .IsReference = 1};
}

// Members are built in declaration order and destroyed in reverse, so session, made from platform,
// goes first, and fs and ui, which platform points to, outlive them both.
struct Fixture {
  MemoryFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  Session session{platform};

  Fixture() {
    platform.fs = &fs;
    platform.ui = &ui;
    // LoadKeywordTable looks for freqkeyw.txt under this directory, so a test that loads keywords
    // must add the file at this path.
    platform.env.program_dir = "/opt/quillon";
    session.project.FileName = "/PROJ/PROJECT1.VBP";
  }
  AnalysisTables& t() { return session.tables; }

  // The entry and FileCount grow together, so the new count is the index of the record just added.
  // Only the table entry is made; nothing is put into fs under that name.
  int32_t AddTestFile(const std::string& name, bool is_form = false,
                      const std::string& module = "") {
    FileTable& files = session.files;
    files.entries.emplace_back();
    ++files.FileCount;
    FileRecord& r = files[files.FileCount];
    r.Name = name;
    r.IsForm = is_form;
    r.ModuleName = module;
    return files.FileCount;
  }
  // The returned ProcCount is the new procedure's index only if AddProcedure appended a record.
  // The procedure does not become globally callable here; a test that needs that calls
  // AddGlobalProc itself.
  int32_t AddProc(const std::string& header, int32_t file, bool is_public = true) {
    AddProcedure(session, header, 2, is_public, false, file);
    return t().ProcCount;
  }
};

TEST(TableGrowthTest, ResetEmptiesAndRearms) {
  Fixture f;
  // A limit other than the default, so the last check can tell a kept limit from one set back.
  f.t().limits.locals = 7;
  f.t().ProcCount = 5;
  f.t().Procs.resize(6);
  f.t().local_warning_shown = f.t().ref_warning_shown = true;
  f.t().Reset();
  const AnalysisTables& t = f.t();
  // No count can be negative in a sound table, so one sum of 0 shows that each of them is 0.
  EXPECT_EQ(t.ProcCount + t.LocalCount + t.IdentCount + t.SortedGlobalCount + t.GlobalProcCount +
                t.DllCount + t.RefCount,
            0);
  EXPECT_EQ(t.ProcCapacity, 100);
  EXPECT_EQ(t.LocalCapacity, 100);
  EXPECT_EQ(t.IdentCapacity, 100);
  EXPECT_EQ(t.GlobalProcCapacity, 100);
  EXPECT_EQ(t.RefCapacity, 500);
  // The one entry left is the unused entry 0, which keeps index 1 as the first real record.
  EXPECT_EQ(t.Procs.size(), 1u);
  EXPECT_FALSE(t.local_warning_shown || t.ref_warning_shown);
  EXPECT_EQ(t.limits.locals, 7);
}

// The step comes at capacity - 2: with a capacity of 100 the 98th procedure makes it 98 + 100 =
// 198. The next step would come at 196, beyond the 150 added here, so exactly one change is
// recorded.
TEST(TableGrowthTest, ProcedureTableGrowsOnceAtThe98th) {
  Fixture f;
  int32_t file = f.AddTestFile("/PROJ/MODULE1.BAS");
  std::vector<std::pair<int32_t, int32_t>> changes;  // (count, new capacity)
  for (int i = 1; i <= 150; ++i) {
    int32_t before = f.t().ProcCapacity;
    f.AddProc("Sub P" + std::to_string(i), file);
    // Appending a procedure leaves the capacity alone; this call, made after each source line,
    // applies the growth rule.
    GrowProcTableIfNeeded(f.t());
    if (f.t().ProcCapacity != before) changes.emplace_back(f.t().ProcCount, f.t().ProcCapacity);
  }
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{98, 198}}));
  EXPECT_EQ(f.t().Procs[150].Name, "P150");
}

TEST(TableGrowthTest, CapacitiesOfIdentifiersGlobalProcsAndReferences) {
  Fixture f;
  int32_t file = f.AddTestFile("/PROJ/MODULE1.BAS");
  int32_t p = f.AddProc("Sub P", file);
  // 101 is the first count past the starting capacity of 100. The same name and the same procedure
  // are added each time, which shows that none of the three functions refuses duplicates.
  for (int i = 0; i < 101; ++i) {
    AppendLocal(f.session, p, "l");
    AppendModuleIdent(f.session);
    AddGlobalProc(f.session, p);
  }
  EXPECT_EQ(f.t().LocalCapacity, 301);  // count + 200 once the count passes 100
  EXPECT_EQ(f.t().IdentCapacity, 300);  // + 200 before the 101st
  EXPECT_EQ(f.t().GlobalProcCapacity, 300);
  // References grow when the count reaches the capacity, not when it passes it: 499 leave it at
  // 500, and the 500th makes it 1000.
  for (int i = 0; i < 499; ++i) AppendReference(f.session, LocalUse(p));
  EXPECT_EQ(f.t().RefCapacity, 500);
  AppendReference(f.session, LocalUse(p));
  EXPECT_EQ(f.t().RefCapacity, 1000);
  EXPECT_EQ(f.t().RefCount, 500);
  // 500 records and the unused entry 0.
  EXPECT_EQ(f.t().RefTable.size(), 501u);
  EXPECT_EQ(f.t().Procs[p].FirstLocal, 1);
  EXPECT_EQ(f.t().Procs[p].LastLocal, 101);
  EXPECT_TRUE(f.ui.messages.empty());
}

// A file's references arrive all at once; the table must come out as it
// does from appending them one by one, the capacity's steps included.
TEST(TableGrowthTest, ReferencesAppendedAtOnceGrowLikeOneByOne) {
  struct Case {
    std::vector<int> batches;
    int32_t limit;
  };
  // The batches stop just short of a step, land on it, cross several at once (1 + 1499 = 1500) or
  // are empty and must change nothing. Limits of 1100, 1000 and 2999 are overrun within a batch,
  // so part of it is kept and the rest dropped.
  const Case cases[] = {
      {{499, 1}, 1 << 30},    {{500}, 1 << 30},  {{1, 1499, 1}, 1 << 30}, {{2500, 3, 997}, 1 << 30},
      {{1200}, 1100},         {{600, 600}, 1000}, {{0, 499, 0, 501}, 1 << 30}, {{3000}, 2999},
  };
  for (const Case& c : cases) {
    Fixture one, batched;
    for (Fixture* f : {&one, &batched}) f->t().limits.references = c.limit;
    const int32_t p1 = one.AddProc("Sub P", one.AddTestFile("/PROJ/MODULE1.BAS"));
    const int32_t p2 = batched.AddProc("Sub P", batched.AddTestFile("/PROJ/MODULE1.BAS"));
    for (int n : c.batches) {
      std::vector<ReferenceRecord> records(static_cast<size_t>(n), LocalUse(p2));
      AppendReferences(batched.session, records);
      for (int k = 0; k < n; ++k) AppendReference(one.session, LocalUse(p1));
      SCOPED_TRACE("batch of " + std::to_string(n) + ", limit " + std::to_string(c.limit));
      // Compared after every batch, not only at the end, so a capacity that is wrong for a while
      // and later evens out is still caught. The message counts must agree too: one warning for a
      // batch that overruns the limit, not one per dropped record.
      EXPECT_EQ(batched.t().RefCount, one.t().RefCount);
      EXPECT_EQ(batched.t().RefCapacity, one.t().RefCapacity);
      EXPECT_EQ(batched.t().RefTable.size(), one.t().RefTable.size());
      EXPECT_EQ(batched.ui.messages.size(), one.ui.messages.size());
    }
  }
}

TEST(TableGrowthTest, FullTablesWarnOncePerAnalysis) {
  Fixture f;
  f.t().limits.locals = 32767;
  f.t().limits.references = 3;
  int32_t file = f.AddTestFile("/PROJ/MODULE1.BAS");
  int32_t p = f.AddProc("Sub P", file);
  for (int i = 0; i < 32767; ++i) ASSERT_NE(AppendLocal(f.session, p, "x"), 0);
  // Growth stops at the limit: count + 200 would have gone beyond 32767, so the capacity is cut to
  // it.
  EXPECT_EQ(f.t().LocalCapacity, 32767);
  // The 32768th local and every later one are dropped.
  ParseLocalDeclaration(f.session, "Dim a, b, c", p);
  // Three of the five fit the limit of 3; the fourth brings the warning and the fifth is dropped
  // silently.
  for (int i = 0; i < 5; ++i) AppendReference(f.session, LocalUse(p));
  EXPECT_EQ(f.t().LocalCount, 32767);
  EXPECT_EQ(f.t().Procs[p].LastLocal, 32767);
  EXPECT_EQ(f.t().RefCount, 3);
  // One message per exhausted table, though three locals and two references were dropped.
  ASSERT_EQ(f.ui.messages.size(), 2u);
  EXPECT_EQ(f.ui.messages[0].text,
            "Local identifier table exhausted (>32767 identifiers). Analysis will be incomplete.");
  EXPECT_EQ(f.ui.messages[0].title, "Out of memory");
  EXPECT_EQ(f.ui.messages[0].icon, Icon::kExclamation);
  EXPECT_EQ(f.ui.messages[1].text,
            "Identifier reference table exhausted (>3 identifiers). Analysis will be incomplete.");

  // The next analysis warns again, with the limit in force.
  f.t().Reset();
  f.t().limits.locals = 2;
  p = f.AddProc("Sub Q", file);
  // a and b fill the limit of 2, c brings the warning and d is dropped without another, so the
  // messages go from two to three.
  ParseLocalDeclaration(f.session, "Dim a, b, c, d", p);
  ASSERT_EQ(f.ui.messages.size(), 3u);
  EXPECT_EQ(f.ui.messages[2].text,
            "Local identifier table exhausted (>2 identifiers). Analysis will be incomplete.");
}

TEST(BetweenPassesTest, DllProceduresAreAppendedAndGloballyCallable) {
  Fixture f;
  int32_t form = f.AddTestFile("/PROJ/FORM1.FRM", true, "Form1");
  int32_t mod = f.AddTestFile("/PROJ/MODULE1.BAS");
  f.AddProc("Sub Main", mod);
  AddGlobalProc(f.session, 1);
  ASSERT_TRUE(ParseDeclare(f.session, "Declare Function B1 Lib \"b.dll\" ()", false));
  ASSERT_TRUE(ParseDeclare(f.session, "Private Declare Function A1 Lib \"a.dll\" ()", true));
  ASSERT_TRUE(ParseDeclare(f.session, "Declare Sub B2 Lib \"b.dll\" ()", false));
  (void)form;
  // Copies each DllTable entry into a procedure record and registers it as globally callable,
  // grouped by library: the entries B1, A1, B2 become procedures 2, 4 and 3.
  ProcessDLLProcs(f.session);
  ASSERT_EQ(f.t().ProcCount, 4);
  // The capacity is set to the exact count after this step, without the usual spare room.
  EXPECT_EQ(f.t().ProcCapacity, 4);
  // Library order of the file table (B.DLL was added first), then table order.
  EXPECT_EQ(f.t().Procs[2].Name, "B1");
  EXPECT_EQ(f.t().Procs[3].Name, "B2");
  EXPECT_EQ(f.t().Procs[4].Name, "A1");
  EXPECT_TRUE(f.t().Procs[4].IsDll);
  EXPECT_FALSE(f.t().Procs[4].IsPublic);
  SortGlobalProcs(f.t());
  // A private Declare is found here too: registration does not depend on IsPublic, which the check
  // above showed to be false.
  EXPECT_EQ(FindGlobalProc(f.t(), "a1"), 4);
  EXPECT_EQ(FindGlobalProc(f.t(), "MAIN"), 1);
  EXPECT_EQ(FindGlobalProc(f.t(), "nothing"), 0);
  // A1 was the second Declare parsed, so its DllTable index is 2 although its procedure index is
  // 4.
  EXPECT_EQ(FindDllDeclaration(f.t(), f.t().Procs[4]), 2);
  ProcedureRecord other = f.t().Procs[4];
  // Only the file differs from the record found above, so the name alone is not enough to match a
  // declaration.
  other.FileIndex = mod;
  EXPECT_EQ(FindDllDeclaration(f.t(), other), 0);
}

TEST(BetweenPassesTest, TwoPublicInitsBothEnterGlobalProcs) {
  Fixture f;
  int32_t one = f.AddTestFile("/PROJ/ONE.BAS");
  int32_t two = f.AddTestFile("/PROJ/TWO.BAS");
  // The digit is 1 for file two and 0 for file one, and file one comes twice, so Zeta0, Init0 and
  // alpha0 are each entered twice. These nine names never equal plain Init, which only procedures
  // 10 and 11 bear.
  for (int32_t file : {one, two, one}) {
    for (const char* name : {"Sub Zeta", "Sub Init", "Sub alpha"}) {
      AddGlobalProc(f.session, f.AddProc(std::string(name) + std::to_string(file == two), file));
    }
  }
  AddGlobalProc(f.session, f.AddProc("Sub Init", one));
  AddGlobalProc(f.session, f.AddProc("Sub Init", two));
  SortGlobalProcs(f.t());
  EXPECT_EQ(f.t().GlobalProcCount, 11);
  int32_t found = FindGlobalProc(f.t(), "init ");
  EXPECT_TRUE(found == 10 || found == 11) << found;
  // Starts at 2 so that the first comparison is of entries 1 and 2, not of the unused entry 0.
  for (int32_t i = 2; i <= f.t().GlobalProcCount; ++i) {
    EXPECT_LE(CompareNoCase(f.t().GlobalProcs[i - 1].Name, f.t().GlobalProcs[i].Name), 0);
  }
}

// The global procedures are sorted by name without case or trailing blanks,
// equal names in table order; bytes above 127 sort by their lower case.
TEST(BetweenPassesTest, GlobalProcsSortStablyByFoldedName) {
  Fixture f;
  const int32_t file = f.AddTestFile("/PROJ/ONE.BAS");
  // In code page 1252 the bytes C9 and E9 are the upper and lower case of one letter. Both fold to
  // E9, which sorts after z, and so they count as equal names.
  const char* names[] = {"Sub b", "Sub \xC9t", "Sub A", "Sub z9", "Sub a  ", "Sub \xE9t", "Sub Ab"};
  std::vector<int32_t> procs;
  for (const char* name : names) {
    procs.push_back(f.AddProc(name, file));
    AddGlobalProc(f.session, procs.back());
  }
  SortGlobalProcs(f.t());
  // A, a, Ab, b, z9, Ét, ét
  const int32_t expected[] = {procs[2], procs[4], procs[6], procs[0], procs[3], procs[1], procs[5]};
  ASSERT_EQ(f.t().GlobalProcCount, 7);
  for (int32_t i = 1; i <= 7; ++i) {
    EXPECT_EQ(f.t().GlobalProcs[i].ProcIndex, expected[i - 1]) << f.t().GlobalProcs[i].Name;
  }
  // Of equal names the lookup gives the first in sorted order, which the stable sort makes the one
  // registered first.
  EXPECT_EQ(FindGlobalProc(f.t(), "A"), procs[2]);
  EXPECT_EQ(FindGlobalProc(f.t(), "\xE9T"), procs[1]);
}

// Sorted on several threads in runs merged together, many names come out in
// the order one thread gives, equal names (in another case, with blanks)
// still in table order.
TEST(BetweenPassesTest, GlobalProcsSortTheSameOnSeveralThreads) {
  auto sorted = [](int threads) {
    AnalysisTables t;
    for (int32_t i = 1; i <= 9000; ++i) {
      // 3001 is prime and does not divide 7919, so any 3001 successive values of i give each
      // number once. Over 9000 entries each name therefore comes two or three times, far apart in
      // the table, so equal names can fall into different runs.
      std::string name = "P" + std::to_string((i * 7919) % 3001);
      if (i % 3 == 0) name = ToLower1252(name) + " ";
      t.GlobalProcs.push_back({name, i});
    }
    t.GlobalProcCount = 9000;
    SortGlobalProcs(t, threads);
    std::vector<int32_t> order;
    for (int32_t i = 1; i <= t.GlobalProcCount; ++i) order.push_back(t.GlobalProcs[i].ProcIndex);
    return order;
  };
  const std::vector<int32_t> one = sorted(1);
  ASSERT_EQ(one.size(), 9000u);
  EXPECT_EQ(sorted(4), one);
  EXPECT_EQ(sorted(15), one);
  // "P1" (procedures 4000 and 7000 among others) in table order.
  std::vector<int32_t> p1;
  for (int32_t p : one) {
    // Holds for 1088, 4089 and 7090. 4089 is divisible by 3, so its name is "p1 " while the others
    // are "P1", and the three must still sort as equals.
    if ((p * 7919) % 3001 == 1) p1.push_back(p);
  }
  EXPECT_TRUE(std::is_sorted(p1.begin(), p1.end()));
  EXPECT_GE(p1.size(), 2u);
}

// Identifiers are numbered as parsed: Counter 1, hidden 2, K0 to K39 3 to 42, k5 43, twice 44,
// TWICE 45, counter 46. The indices expected below follow from this, such as 3 + 5 = 8 for K5.
TEST(BetweenPassesTest, GlobalsAndModuleIdentifiers) {
  Fixture f;
  int32_t form = f.AddTestFile("/PROJ/FORM1.FRM", true, "Form1");
  int32_t big = f.AddTestFile("/PROJ/CONSTANT.TXT");
  int32_t mod = f.AddTestFile("/PROJ/MODULE1.BAS");
  ParseModuleDeclaration(f.session, form, "Public Counter As Integer");
  ParseModuleDeclaration(f.session, form, "Dim hidden");
  std::string consts = "Global Const";
  for (int i = 0; i < 40; ++i) consts += (i ? ", K" : " K") + std::to_string(i) + " = " + std::to_string(i);
  ParseModuleDeclaration(f.session, big, consts);
  ParseModuleDeclaration(f.session, big, "Dim k5, twice, TWICE");  // K5 again: the first one wins
  ParseModuleDeclaration(f.session, mod, "Dim counter");
  SortGlobalIdents(f.t());
  // Counter and the 40 constants; the names declared with Dim are not global and stay out.
  EXPECT_EQ(f.t().SortedGlobalCount, 41);
  EXPECT_EQ(FindGlobal(f.t(), "COUNTER"), 1);
  EXPECT_EQ(FindGlobal(f.t(), "hidden"), 0);
  // Own identifiers first, then the globals of every module.
  EXPECT_EQ(FindModuleIdent(f.session, "counter", mod), f.t().IdentCount);
  // This file declares no counter of its own, so the search goes on to the public one of the form.
  EXPECT_EQ(FindModuleIdent(f.session, "Counter", big), 1);
  EXPECT_EQ(FindModuleIdent(f.session, "hidden", mod), 0);
  EXPECT_EQ(FindModuleIdent(f.session, "hidden", form), 2);
  EXPECT_EQ(FindModuleIdent(f.session, "k5", big), 8);
  EXPECT_EQ(FindModuleIdent(f.session, "twice", big), 44);
  EXPECT_EQ(FindModuleIdent(f.session, "K39", mod), 42);
}

// Parameters are stored as locals: a and b of P are entries 1 and 2, b of Q is entry 3, and R has
// none.
TEST(BetweenPassesTest, LocalsAreFoundInTheirProcedureOnly) {
  Fixture f;
  int32_t file = f.AddTestFile("/PROJ/MODULE1.BAS");
  int32_t p = f.AddProc("Sub P(a, b)", file);
  int32_t q = f.AddProc("Sub Q(b)", file);
  int32_t none = f.AddProc("Sub R", file);
  EXPECT_EQ(FindLocal(f.t(), "B", p), 2);
  EXPECT_EQ(FindLocal(f.t(), "b", q), 3);
  EXPECT_EQ(FindLocal(f.t(), "a", q), 0);
  EXPECT_EQ(FindLocal(f.t(), "a", none), 0);
  // A procedure index beyond the table gives 0 like any name not found.
  EXPECT_EQ(FindLocal(f.t(), "a", 99), 0);
}

// BuildLocalTags is not called, so the tags are out of step with the table and each lookup
// compares the names themselves.
TEST(BetweenPassesTest, LocalsOfOneLengthAndFirstLetterAreToldApart) {
  Fixture f;
  int32_t file = f.AddTestFile("/PROJ/MODULE1.BAS");
  int32_t p = f.AddProc("Sub P", file);
  const int32_t l0 = AppendLocal(f.session, p, "l0");
  const int32_t l1 = AppendLocal(f.session, p, "L1");
  const int32_t accented = AppendLocal(f.session, p, "\xC9t\xE9");  // Été
  const int32_t padded = AppendLocal(f.session, p, "pad  ");
  struct Case {
    const char* name;
    int32_t expected;
  } cases[] = {
      {"l1", l1},          {"L0", l0},     {"l2", 0},           {"l1  ", l1},
      {"\xE9T\xC9", accented}, {"\xE9ta", 0}, {"PAD", padded},    {"pa", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindLocal(f.t(), c.name, p), c.expected) << c.name;
}

TEST(BetweenPassesTest, IdentifierTypesResolveToFormsAndClasses) {
  Fixture f;
  int32_t form = f.AddTestFile("/PROJ/FORM1.FRM", true, "Form1");
  int32_t cls = f.AddTestFile("/PROJ/CLASS1.CLS", false, "Class1");
  f.session.files[cls].IsClass = true;
  // The untyped variable u below has an empty type name, which must not match this form's empty
  // module name.
  f.AddTestFile("/PROJ/BINARY.FRM", true, "");  // a binary form has no module name
  int32_t mod = f.AddTestFile("/PROJ/MODULE1.BAS", false, "MODULE1.BAS");
  // m names a file that is in the table but is neither a form nor a class, so its type must stay
  // unresolved like those of n and u.
  ParseModuleDeclaration(f.session, mod, "Dim f1 As FORM1, n As Integer, u, m As MODULE1.BAS");
  AddProcedure(f.session, "Sub P(c As New Class1)", 2, true, false, mod);
  SetIdentTypes(f.session);
  const auto& ids = f.t().IdentTable;
  EXPECT_EQ(ids[1].TypeFile, form);
  EXPECT_EQ(ids[1].TypeIsModule, 1);
  for (int i : {2, 3, 4}) EXPECT_EQ(ids[i].TypeFile + ids[i].TypeIsModule, 0) << i;
  // The parameter's type resolves although New stands before the class name, and locals are
  // settled by the same call as module identifiers.
  EXPECT_EQ(f.t().LocalTable[1].TypeFile, cls);
}

// Version 3 writes Global for a global and no scope word otherwise; version 4 writes Public or
// Private. A parameter gets its passing mode instead of a scope. A constant's value follows " = ",
// while bounds follow the name directly.
TEST(KindTextTest, LabelsAndDisplayNames) {
  auto ident = [](const char* name, const char* type, const char* value, bool global, bool is_const,
                  uint8_t passing) {
    IdentifierRecord r;
    r.Name = name;
    r.TypeName = type;
    r.ValueOrBounds = value;
    r.IsGlobal = global;
    r.IsConst = is_const;
    r.Passing = passing;
    return r;
  };
  struct Case {
    IdentifierRecord ident;
    int version;
    std::string label;
  } cases[] = {
      {ident("x", "Integer", "", false, false, 2), 4, "Parameter ByVal x As Integer"},
      {ident("s ", "String", "", false, false, 1), 3, "Parameter ByRef s As String"},
      {ident("MAX", "", "10", true, true, 0), 3, "Global Const MAX = 10"},
      {ident("MAX", "", "10", true, true, 0), 4, "Public Const MAX = 10"},
      {ident("K", "", " &H10 ", false, true, 0), 3, "Const K = &H10"},
      {ident("K", "", "&H10", false, true, 0), 4, "Private Const K = &H10"},
      {ident("a", "Long", "(1 To 5)", true, false, 0), 3, "Global a(1 To 5) As Long"},
      {ident("v", "", "", false, false, 0), 4, "Private v"},
  };
  for (const Case& c : cases) EXPECT_EQ(KindLabel(c.ident, c.version), c.label);

  ProcedureRecord p;
  p.Name = " Value  ";
  p.IsPublic = true;
  p.PropertyKind = 2;
  EXPECT_EQ(ProcKindLabel(p), "Public Property Let");
  // The blanks around the name are removed and the property kind is added, so the Get and Let
  // procedures of one property can be told apart in a list.
  EXPECT_EQ(ProcDisplayName(p), "Value [Property Let]");
  p.PropertyKind = 0;
  p.IsPublic = false;
  p.IsFunction = true;
  EXPECT_EQ(ProcKindLabel(p), "Private Function");
  EXPECT_EQ(ProcDisplayName(p), "Value");
  p.IsFunction = false;
  EXPECT_EQ(ProcKindLabel(p), "Private Sub");
}

TEST(KeywordTableTest, LoadsSortedOrRefusesBadFiles) {
  Fixture f;
  // Unsorted, in mixed case and with both kinds of line end; the loaded table is sorted ignoring
  // case: as, DIM, If, then.
  f.fs.AddFile("/opt/quillon/freqkeyw.txt", "then\r\nIf\r\nDIM\nas\n");
  ASSERT_TRUE(LoadKeywordTable(f.session));
  EXPECT_EQ(f.t().KeywordCount, 4);
  EXPECT_EQ(f.t().KeywordTable[1], "as");
  EXPECT_EQ(f.t().KeywordTable[4], "then");
  for (const char* word : {"if", "Dim", "AS", "then "}) EXPECT_TRUE(IsFrequentKeyword(f.t(), word));
  for (const char* word : {"counter", "", "the"}) EXPECT_FALSE(IsFrequentKeyword(f.t(), word));

  std::string lines;
  // One line more than the keyword limit of 100. The file is refused as a whole rather than cut,
  // and the four words loaded before are gone too.
  for (int i = 0; i < 101; ++i) lines += "w" + std::to_string(i) + "\r\n";
  f.fs.AddFile("/opt/quillon/freqkeyw.txt", lines);
  EXPECT_FALSE(LoadKeywordTable(f.session));
  EXPECT_EQ(f.t().KeywordCount, 0);
  EXPECT_FALSE(IsFrequentKeyword(f.t(), "w1"));

  f.platform.env.program_dir = "/elsewhere";
  EXPECT_FALSE(LoadKeywordTable(f.session));
  // One message for each failed load, the overlong file and the absent one; the successful load
  // showed none.
  ASSERT_EQ(f.ui.messages.size(), 2u);
  EXPECT_EQ(f.ui.messages[1].text, "Cannot use frequent keyword table");
  EXPECT_EQ(f.ui.messages[1].icon, Icon::kExclamation);
}

// Reads the real disk, so the build must have put freqkeyw.txt where QUILLON_BINARY_DIR leads
// before this test runs.
TEST(KeywordTableTest, ShippedFileLoadsFromTheProgramDirectory) {
  DiskFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  platform.fs = &fs;
  platform.ui = &ui;
  platform.env.program_dir = QUILLON_BINARY_DIR;
  Session session(platform);
  ASSERT_TRUE(LoadKeywordTable(session));
  EXPECT_TRUE(ui.messages.empty());
  // Only a lower bound, so words can be added to the shipped list, up to the limit of 100 past
  // which loading fails.
  EXPECT_GT(session.tables.KeywordCount, 50);
  for (const char* word : {"dim", "If", "END", "integer", "string"}) {
    EXPECT_TRUE(IsFrequentKeyword(session.tables, word)) << word;
  }
}

}  // namespace
}  // namespace quillon
