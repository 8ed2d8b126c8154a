// Project summary, problem report and needless globals over hand-filled
// tables.
#include <gtest/gtest.h>

#include "report/needless_globals_report.h"
#include "report/problem_report.h"
#include "report/report_fixture_test.h"
#include "report/report_names.h"
#include "report/summary_report.h"

namespace quillon {
namespace {

// Checks three reports by filling a ReportFixture's session by hand, running the report and
// comparing the text its writer collected. Most checks look for a fragment with Contains, whose
// long strings also pin line order and spacing; one compares a whole report. Where a test runs a
// report twice, ClearText comes between the runs, since otherwise text of the first could satisfy
// a check on the second. The tables are 1-based, and the Add helpers return the index used to
// reach a record afterwards.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SummaryReport, ComplexityHistogramBuckets) {
  ReportFixture fx;
  int32_t f = fx.AddFile("/P/A.BAS");
  fx.session().project.BasicFileCount = 1;
  // 4 and 5 sit on either side of the first bucket edge, 73 must fall into the open last bucket,
  // and 1 joins 4 in the first. The sum is 83, so the average of 20.75 also tests rounding to
  // 20.8.
  for (int complexity : {4, 5, 73, 1}) {
    fx.Proc(fx.AddProc(f, "P" + std::to_string(complexity))).Complexity = complexity;
  }
  SummaryReport(fx.session(), fx.writer());
  EXPECT_TRUE(Contains(fx.Text(),
                       "Complexity  Procedures\n"
                       "  0 -  4       2\n"
                       "  5 -  9       1\n"
                       " 10 - 14       0\n"
                       " 15 - 19       0\n"
                       " 20 - 24       0\n"
                       " 25 - 29       0\n"
                       " 30 - 34       0\n"
                       " 35 - 39       0\n"
                       " 40 - 44       0\n"
                       " 45 - 49       0\n"
                       " 50 -          1\n"
                       "\n"
                       "Average complexity: 20.8\n"
                       "\n"
                       "Recommended procedural cyclomatic complexity is under 10\n"))
      << fx.Text();

  // While an analysis runs the section only says so.
  fx.ClearText();
  // The complexities are still in the tables, so the heading appears, but the histogram and the
  // average must not follow it.
  fx.session().run.AnalysisRunning = true;
  SummaryReport(fx.session(), fx.writer());
  EXPECT_TRUE(Contains(fx.Text(), "Procedural cyclomatic complexity\t\n\nAnalysis not complete yet\n\n\n"))
      << fx.Text();
}

// A small project, once as Visual Basic 3 and once as 4: the sections that
// only one version has.
TEST(SummaryReport, Vb3AndVb4Sections) {
  ReportFixture fx;
  int32_t form = fx.AddFile("/P/FORM1.FRM");
  fx.session().files[form].IsForm = true;
  fx.session().files[form].LineCount = 30;
  // The false keeps this file out of the Basic files: the report must show one source file beside
  // one VBX.
  fx.AddFile("/P/GRID.VBX", false);
  fx.session().project.BasicFileCount = 1;
  // 3000 / 1024 is cut to 2 kB, and the averages below start from that 2: 2.0 per module and 1.0
  // for each of two procedures.
  fx.session().total_source_bytes = 3000;
  // The procedure with an empty name counts like the other, so 30 lines over 2 procedures give 15.
  fx.AddProc(form, "");
  fx.AddProc(form, "Form_Load");
  fx.AddIdent(form, "g", true);

  SummaryReport(fx.session(), fx.writer());
  const std::string vb3 = fx.Text();
  EXPECT_TRUE(Contains(vb3, "Project created in Visual Basic 3.0\n"));
  EXPECT_TRUE(Contains(vb3, "VBX and OCX files: 1\nSource files: 1 (max approx. 400)\n"
                            "Files saved as binary: 0\n"));
  // The few name bytes here are below 512 and round to 0 kB.
  EXPECT_TRUE(Contains(vb3, "Global symbol table\t\n\nGlobal symbol table size (approx): 0 kB (max 64 kB)\n"));
  EXPECT_TRUE(Contains(vb3, "Lines of code: 30\nBytes of code: 2 kB\n\nAverages\n"
                            "Lines of code per module: 30\nBytes of code per module: 2.0 kB\n\n"
                            "Lines of code per procedure: 15\nBytes of code per procedure: 1.0 kB\n"));
  // These labels belong to version 4 or later; finding one would mean a version branch was taken
  // wrongly.
  for (const char* absent : {"Class modules", "Files opened on project load",
                             "Number of identifiers", "Project name table"}) {
    EXPECT_FALSE(Contains(vb3, absent)) << absent;
  }

  fx.ClearText();
  // VBVersion selects the sections, while Version is the project's own number and is expected only
  // in the "demo.mak v1.2.3" text.
  fx.session().project.VBVersion = 4;
  fx.session().project.Version = "1.2.3";
  SummaryReport(fx.session(), fx.writer());
  const std::string vb4 = fx.Text();
  EXPECT_TRUE(Contains(vb4, "Project created in Visual Basic 4.0\n"));
  // The 2 files opened on load are FORM1.FRM and GRID.VBX.
  EXPECT_TRUE(Contains(vb4, "Source files: 1 (max approx. 400)\nClass modules: 0\n"
                            "Files opened on project load: 2 (max 384)\n"));
  // One identifier and one Basic file make 2; there are no locals, DLL procedures or controls to
  // add.
  EXPECT_TRUE(Contains(vb4, "Total number of identifiers: 2 (max 32000)\n"));
  EXPECT_TRUE(Contains(vb4, "Project name table size (approx): 0 kB (max 32 kB)\n"));
  EXPECT_FALSE(Contains(vb4, "Files saved as binary"));
  EXPECT_FALSE(Contains(vb4, "Global symbol table"));
  EXPECT_TRUE(Contains(vb4, " - demo.mak v1.2.3\n")) << vb4;
}

TEST(SummaryReport, NoModulesOrProceduresAveragesZero) {
  ReportFixture fx;
  // Phase 0 must remove the line on dead procedures, not print it with a zero.
  fx.session().run.AnalysisPhase = 0;
  SummaryReport(fx.session(), fx.writer());
  EXPECT_TRUE(Contains(fx.Text(), "Lines of code per module: 0\nBytes of code per module: 0.0 kB\n\n"
                                  "Lines of code per procedure: 0\nBytes of code per procedure: 0.0 kB\n"))
      << fx.Text();
  EXPECT_FALSE(Contains(fx.Text(), "Dead procedures"));
  // With no procedure of positive complexity, even the section heading is left out.
  EXPECT_FALSE(Contains(fx.Text(), "cyclomatic"));
}

// Builds a banner as it appears in the collected text: 60 dashes, the heading with an empty right
// part after the tab, and a blank line.
std::string Section(const std::string& heading) {
  return std::string(60, '-') + "\n" + heading + "\t\n\n";
}

TEST(ProblemReport, WithoutProblemsEverySectionSaysNone) {
  ReportFixture fx;
  // A title and an icon form are both set so that the two EXE sections, which appear only when
  // something is lacking, stay out of the exact text below.
  fx.session().project.HasTitle = true;
  fx.session().project.IconForm = "frmMain";
  int32_t form = fx.AddFile("/P/MAIN.FRM");
  fx.session().files[form].IsForm = true;
  fx.session().files[form].FormName = "frmMain";
  fx.session().files[form].OptionExplicit = true;
  fx.AddProc(form, "");
  // Nothing calls Form_Load in these tables, yet the dead list must say None: an event procedure
  // is not reported for lack of callers.
  fx.AddProc(form, "Form_Load");
  ProblemReport(fx.session(), fx.writer());
  // The comparison covers the whole text, so it also fixes the order of the sections and shows
  // that no extra one is printed.
  EXPECT_EQ(fx.Text(), std::string(60, '-') + "\nProject: DEMO.MAK\tProblem report\n\n" +
                           Section("Basic Files Saved As Binary") + "None\n" +
                           Section("Files Without Option Explicit") + "None\n" +
                           Section("Dead Procedures") + "None\n" +
                           Section("Dead Variables and Constants") +
                           "Excluding event parameters\nNone\n" +
                           Section("Procedures with Cyclomatic Complexity >= 10") + "None\n" +
                           Section("Minimizable Forms Without Specified Icon") + "None\n\n\n" +
                           fx.writer().SignatureLine() + "\n");
}

TEST(ProblemReport, FindingsAndPhases) {
  ReportFixture fx;
  int32_t form = fx.AddFile("/P/MAIN.FRM");
  FileRecord& f = fx.session().files[form];
  f.IsForm = true;
  // The form has a minimize button and its own control record names no icon, which puts it in the
  // last of the regular sections.
  f.MinButton = true;
  f.FormName = "frmMain";
  f.ModuleName = "frmMain";
  ControlRecord self;
  self.TypeName = "Form";
  self.Name = "frmMain";
  self.PictureFile = "0";
  // The form's own record is expected at index 1, the index that FirstControl and LastControl are
  // given, so it has to be the first one added.
  fx.session().controls.entries.push_back(self);
  fx.session().controls.ControlCount = 1;
  f.FirstControl = f.LastControl = 1;
  int32_t bin = fx.AddFile("/P/OLD.BAS");
  fx.session().files[bin].IsBinary = true;
  fx.AddProc(form, "");
  int32_t event = fx.AddProc(form, "Form_KeyPress");
  // Passing false is what sets Helper apart from the event procedure: only Helper is expected
  // under Dead Procedures.
  int32_t helper = fx.AddProc(form, "Helper", false);
  fx.Proc(helper).Complexity = 12;
  fx.AddLocal(event, "KeyAscii", 1);  // the event's parameter: left out
  // A local with neither references nor assignments is listed without a remark, and the event's
  // exclusion covers its parameters only.
  fx.AddLocal(event, "unusedInEvent");
  int32_t only_set = fx.AddLocal(helper, "onlySet");
  // Assigned twice but never referenced, so the entry is dead and carries the remark "Used only in
  // assignment".
  fx.session().tables.LocalTable[only_set].Assignments = 2;
  int32_t byref = fx.AddLocal(helper, "result", 1);
  fx.session().tables.LocalTable[byref].Assignments = 1;  // passes a value back: not dead

  ProblemReport(fx.session(), fx.writer());
  const std::string text = fx.Text();
  EXPECT_TRUE(Contains(text, Section("Basic Files Saved As Binary") + "OLD.BAS\n"));
  // The dashes straight after MAIN.FRM show that the binary file OLD.BAS is not listed in this
  // section.
  EXPECT_TRUE(Contains(text, Section("Files Without Option Explicit") + "MAIN.FRM\n" +
                                 std::string(60, '-')));
  EXPECT_TRUE(Contains(text, Section("Dead Procedures") + "Helper\tfrmMain\n"));
  // Ending on the dashes proves that nothing follows onlySet, so the parameter "result" was left
  // out.
  EXPECT_TRUE(Contains(text, "Excluding event parameters\n\nfrmMain\n" +
                                 AsStored("Form_KeyPress") + "\nPrivate unusedInEvent\t\n" +
                                 AsStored("Helper") +
                                 "\nPrivate onlySet\tUsed only in assignment\n" +
                                 std::string(60, '-')))
      << text;
  EXPECT_TRUE(Contains(text, Section("Procedures with Cyclomatic Complexity >= 10") +
                                 "Helper (12)\tfrmMain\n"));
  // The two EXE sections consist of a heading alone, with no "None" beneath it.
  EXPECT_TRUE(Contains(text, Section("Minimizable Forms Without Specified Icon") + "frmMain\n" +
                                 Section("EXE file icon not specified") +
                                 Section("EXE file title not specified") + "\n\n"))
      << text;

  fx.ClearText();
  // The tables keep their findings, so this run shows that the phase alone replaces the lists with
  // a notice.
  fx.session().run.AnalysisPhase = 0;
  ProblemReport(fx.session(), fx.writer());
  EXPECT_TRUE(Contains(fx.Text(), Section("Files Without Option Explicit") +
                                      "Analysis phase 1 not ended yet\n" + Section("Dead Procedures") +
                                      "Analysis phase 2 not ended yet\n"));
  // The icon notice runs straight into the title section, so the EXE icon section must be missing
  // in this phase, while the title section needs no analysis.
  EXPECT_TRUE(Contains(fx.Text(), Section("Minimizable Forms Without Specified Icon") +
                                      "Analysis phase 1 not ended yet\n" +
                                      Section("EXE file title not specified")));
}

TEST(NeedlessGlobals, UsedOnlyInItsOwnFile) {
  ReportFixture fx;
  fx.session().project.VBVersion = 4;
  int32_t a = fx.AddFile("/P/A.BAS");
  int32_t b = fx.AddFile("/P/B.BAS");
  fx.AddProc(a, "");
  int32_t inner = fx.AddProc(a, "Inner");
  int32_t outer = fx.AddProc(a, "Outer");
  fx.AddProc(b, "");
  int32_t user = fx.AddProc(b, "User");
  // DeadOne is made public below but has no caller, so it must be left out as dead, not listed as
  // needless.
  int32_t dead = fx.AddProc(a, "DeadOne", false);
  for (int32_t p : {inner, outer, dead}) fx.Proc(p).IsPublic = true;
  // Inner is called only from Outer in the same file, so its global scope is needless. Outer is
  // called by User in B.BAS and must not be listed.
  fx.Proc(outer).Callees = {inner};
  fx.Proc(user).Callees = {outer};
  // This value makes the report add "[Property Get]" after the name.
  fx.Proc(inner).PropertyKind = 1;
  int32_t local_only = fx.AddIdent(a, "localOnly", true);
  int32_t shared = fx.AddIdent(a, "shared", true);
  fx.AddIdent(a, "unused", true);
  AnalysisTables& t = fx.session().tables;
  t.IdentTable[local_only].References = 1;
  t.IdentTable[shared].Assignments = 1;
  // localOnly is used from Inner in its own file and gets reported; shared is used from User in
  // the other file and does not. "unused" gets no record and is left out as dead.
  t.RefTable.push_back(ReferenceRecord{.Procedure = inner, .Identifier = local_only, .IsReference = 1});
  t.RefTable.push_back(ReferenceRecord{.Procedure = user, .Identifier = shared});
  // RefCount is not derived from the vector, so it has to be kept in step with the records added
  // by hand.
  t.RefCount = 2;
  NeedlessGlobalsReport(fx.session(), fx.writer());
  // One unbroken string covers both lists, so an extra entry such as Outer, DeadOne, shared or
  // unused would break the match.
  EXPECT_TRUE(Contains(fx.Text(), "excluding any dead ones.\n\nProcedures\n"
                                  "Inner [Property Get]\ta.bas\nVariables and Constants\n"
                                  "Public localOnly\ta.bas\n\n\n"))
      << fx.Text();
}

}  // namespace
}  // namespace quillon
