// The second pass over small projects: what counts as an assignment or a
// reference, calls and file dependencies, qualifiers, With blocks, property
// choice, declaration lines, Stop, and a full reference table.
#include "analysis/reference_pass.h"

#include <gtest/gtest.h>

#include "analysis/refs_test_project.h"
#include "analysis/name_lookup.h"

namespace quillon {
namespace {

using Names = std::vector<std::string>;

TEST(ReferencePass, AssignmentsAndReferences) {
  RefsProject p;
  RefsProject::Load(p, "refs_assign", "ASSIGN.VBP");
  struct Case {
    const char* proc;  // "" for a module-level identifier
    const char* name;
    int assignments, references;
  } cases[] = {
      {"Main", "x", 1, 2},       // x = 5; y = x; If x = 5 Then
      {"Main", "y", 1, 0},
      {"Main", "arr", 2, 0},     // arr(i) = 0 and ReDim; Dim declares only
      {"Main", "i", 1, 2},       // For i =, arr(i), Next i
      {"Main", "n", 0, 1},       // To n
      {"Main", "obj", 1, 1},     // Set obj = New CBox; obj.Size = 1
      {"Main", "z", 0, 1},       // Dim z: z = 1 (a second statement reads as references)
      {"", "gTotal", 0, 1},      // after Then: not at the line start
      {"", "gLimit", 0, 1},      // ReDim bounds
      {"", "MAX_ITEMS", 0, 1},   // Dim bounds
      {"", "Size", 1, 0},        // obj.Size = 1 assigns the member
      {"", "gHidden", 0, 0},     // hidden by Hide's local of that name
      {"Hide", "gHidden", 1, 1},
      {"Hide", "count", 1, 1},   // the header line records nothing
  };
  for (const Case& c : cases) {
    const IdentifierRecord& r = *c.proc ? p.Local(c.proc, c.name) : p.Ident(c.name);
    EXPECT_EQ(RefsProject::Counts(r), std::make_pair(c.assignments, c.references))
        << c.proc << " " << c.name;
  }
  EXPECT_EQ(p.CalleeNames("Main"), Names{"Hide"});
  // Every counted use is in the reference table, as assignment or reference.
  int assignments = 0, references = 0;
  for (int32_t r = 1; r <= p.T().RefCount; ++r) {
    (p.T().RefTable[r].IsReference ? references : assignments)++;
  }
  int counted_a = 0, counted_r = 0;
  for (int32_t i = 1; i <= p.T().LocalCount; ++i) {
    counted_a += p.T().LocalTable[i].Assignments;
    counted_r += p.T().LocalTable[i].References;
  }
  for (int32_t i = 1; i <= p.T().IdentCount; ++i) {
    counted_a += p.T().IdentTable[i].Assignments;
    counted_r += p.T().IdentTable[i].References;
  }
  EXPECT_EQ(assignments, counted_a);
  EXPECT_EQ(references, counted_r);
  EXPECT_TRUE(p.ui.messages.empty());
}

TEST(ReferencePass, PropertyChoiceThroughAClassVariable) {
  RefsProject p;
  RefsProject::Load(p, "refs_assign", "ASSIGN.VBP");
  const int32_t cbox = p.File("CBox");
  const int32_t get = p.Proc("Value", cbox, 1);
  const int32_t let = p.Proc("Value", cbox, 2);
  const int32_t use = p.Proc("UseValue");
  // y = box.Value calls the Get, box.Value = 1 the Let.
  EXPECT_EQ(p.T().Procs[use].Callees, (std::vector<int32_t>{get, let}));
  // Value = mValue inside the Get sets what it returns: no call of the Let.
  EXPECT_EQ(p.T().Procs[get].Callees, std::vector<int32_t>{});
  // With b, b a local As CBox: .Value = 2 is the class's Let.
  EXPECT_EQ(p.T().Procs[p.Proc("FillBox")].Callees, (std::vector<int32_t>{let}));
  // boxes(i).Value = 1 calls the Let, i = boxes(i).Value the Get.
  EXPECT_EQ(p.T().Procs[p.Proc("FillArray")].Callees, (std::vector<int32_t>{let, get}));
  // box.Type = y: the member is a frequent keyword, and y is still found.
  EXPECT_EQ(RefsProject::Counts(p.Local("UseValue", "y")), std::make_pair(1, 1));
  EXPECT_EQ(p.UsesNames("Props"), Names{"CBox"});
  EXPECT_EQ(p.UsesNames("Assign"), Names{"CBox"});
  EXPECT_EQ(p.UsedByNames("CBox"), (Names{"Assign", "Props"}));
}

TEST(ReferencePass, FormsQualifiersAndWithBlocks) {
  RefsProject p;
  RefsProject::Load(p, "refs_forms", "FORMS.VBP");
  // .Refresh2 inside With Form2 is Form2's; Form2.Missing is looked up in
  // Form2 only; .Prepare inside a later With of a control is not Form2's
  // (End With closed Form2's block); .Reload after an inner With block that
  // named no module is still Form2's; the self-call of Counter is not kept.
  EXPECT_EQ(p.CalleeNames("Form_Load"), (Names{"Refresh2", "Reload", "Counter"}));
  EXPECT_EQ(p.CalleeNames("Counter"), Names{});
  // f As Form2: f.Prepare calls Form2's Prepare; a form's Public Sub without
  // its form's name is not found from another file.
  EXPECT_EQ(p.CalleeNames("OpenSecond"), (Names{"Prepare", "Local"}));
  EXPECT_EQ(p.CalleeNames("Local"), Names{"OpenSecond"});
  // Me is the form itself: no dependency of a file on itself.
  EXPECT_EQ(p.UsesNames("Form1"), Names{"Form2"});
  EXPECT_EQ(p.UsesNames("Module1"), (Names{"Form2", "Form1"}));
  EXPECT_EQ(p.UsedByNames("Form2"), (Names{"Form1", "Module1"}));
  // .Title in With txtName, Title = ... and Form1.Title = ... all assign.
  EXPECT_EQ(RefsProject::Counts(p.Ident("Title")), std::make_pair(3, 0));
  EXPECT_EQ(RefsProject::Counts(p.Local("OpenSecond", "f")), std::make_pair(1, 1));
}

TEST(ReferencePass, GaugeReachesTheSourceSize) {
  struct GaugeObserver : AnalysisObserver {
    int64_t value = 0, maximum = 0;
    int changes = 0;
    void GaugeChanged(int64_t v, int64_t m) override {
      value = v;
      maximum = m;
      ++changes;
    }
  } gauge;
  RefsProject p;
  p.session.observer = &gauge;
  p.AddFolder("testdata/refs_forms");
  int phase_two_changes = 0;
  p.session.yield = [&] {
    if (p.session.run.AnalysisPhase == 1) phase_two_changes = gauge.changes;
  };
  p.Open("FORMS.VBP");
  ASSERT_TRUE(p.session.run.Processed_OK);
  EXPECT_EQ(p.session.run.GAUGE_VALUE, p.session.total_source_bytes);
  EXPECT_EQ(p.session.run.Gauge_MAX, p.session.total_source_bytes);
  EXPECT_GT(phase_two_changes, 0);
}

TEST(ReferencePass, YieldsAfterEveryWordOfALine) {
  RefsProject p;
  std::string line = "    x = 0";
  for (int i = 0; i < 200; ++i) line += " + x";
  p.Add("LONG.BAS", VbText({"Attribute VB_Name = \"Long\"", "Sub Main()", "    Dim x As Integer",
                            line, "End Sub"}));
  p.Add("LONG.VBP", "Module=Long; LONG.BAS\r\n");
  // Read in turn on the interface's thread; on several threads that thread
  // yields while it waits for the readers instead.
  p.session.threads = 1;
  int second_pass_yields = 0;
  p.session.yield = [&] {
    if (p.session.run.AnalysisPhase == 1) ++second_pass_yields;
  };
  p.Open("LONG.VBP");
  ASSERT_TRUE(p.session.run.Processed_OK);
  EXPECT_GE(second_pass_yields, 201);
}

TEST(ReferencePass, StopDuringTheSecondPassLeavesPhaseOne) {
  RefsProject p;
  p.AddFolder("testdata/refs_forms");
  p.session.yield = [&] {
    if (p.session.run.AnalysisPhase == 1) p.session.run.RequestStop();
  };
  p.Open("FORMS.VBP");
  EXPECT_EQ(p.session.run.AnalysisPhase, 1);
  EXPECT_FALSE(p.session.run.Processed_OK);
}

TEST(ReferencePass, FullReferenceTableWarnsOnceAndCountsOn) {
  RefsProject p;
  p.session.tables.limits.references = 3;
  p.AddFolder("testdata/refs_assign");
  p.Open("ASSIGN.VBP");
  EXPECT_EQ(p.T().RefCount, 3);
  EXPECT_EQ(p.ui.Texts(),
            Names{"Identifier reference table exhausted (>3 identifiers). Analysis will be "
                  "incomplete."});
  EXPECT_EQ(p.ui.messages[0].title, "Out of memory");
  EXPECT_EQ(RefsProject::Counts(p.Local("Main", "x")), std::make_pair(1, 2));
}

TEST(ReferencePass, EveryDistinctCalleeIsKeptInFirstCallOrder) {
  RefsProject p;
  std::string module = "Attribute VB_Name = \"Many\"\r\nSub Main()\r\n";
  for (int i = 1; i <= 70; ++i) module += "    P" + std::to_string(i) + "\r\n";
  module += "    P70\r\n    P1\r\nEnd Sub\r\n";
  for (int i = 1; i <= 70; ++i) module += "Sub P" + std::to_string(i) + "()\r\nEnd Sub\r\n";
  p.Add("MANY.BAS", module);
  p.Add("MANY.VBP", "Module=Many; MANY.BAS\r\n");
  p.Open("MANY.VBP");
  const Names callees = p.CalleeNames("Main");
  ASSERT_EQ(callees.size(), 70u);
  EXPECT_EQ(callees[0], "P1");
  EXPECT_EQ(callees[69], "P70");
  EXPECT_TRUE(p.T().Procs[p.Proc("P70")].IsLive);
}

TEST(NameLookupTest, WordsResolveWithTheWithBlocksOfEarlierLines) {
  RefsProject p;
  RefsProject::Load(p, "refs_forms", "FORMS.VBP");
  const int32_t form2 = p.File("Form2");
  NameLookup lookup(p.session, p.Proc("Form_Load"));
  lookup.Line("    Me.Caption = \"Main\"");
  lookup.Line("    With Form2");
  const std::string line = "        .Refresh2 Title";
  Resolution r = lookup.WordAt(line, line.find("Refresh2"));
  EXPECT_EQ(r.kind, FoundKind::kOtherFileProc);
  EXPECT_EQ(r.index, p.Proc("Refresh2", form2));
  r = lookup.WordAt(line, line.find("Title"));
  EXPECT_EQ(r.kind, FoundKind::kIdent);
  EXPECT_EQ(r.index, p.IdentIndex("Title"));
  lookup.Line("    End With");
  EXPECT_FALSE(lookup.WordAt(line, line.find("Refresh2")).found());
  EXPECT_EQ(lookup.WordAt("Form2.Show", 0).kind, FoundKind::kModule);
  EXPECT_EQ(lookup.WordAt("Form2.Show", 0).index, form2);
  EXPECT_FALSE(lookup.WordAt("If x Then", 6).found());  // a keyword
  // Looking up changes nothing.
  EXPECT_EQ(RefsProject::Counts(p.Ident("Title")), std::make_pair(3, 0));
}

}  // namespace
}  // namespace quillon
