// File, procedure and variable lists, procedure and file details, the
// declarations excerpt and the DLL report over hand-filled tables.
#include <gtest/gtest.h>

#include "report/declarations_excerpt.h"
#include "report/dll_report.h"
#include "report/file_details_report.h"
#include "report/file_list_report.h"
#include "report/list_dialogs.h"
#include "report/procedure_details_report.h"
#include "report/procedure_list_report.h"
#include "report/report_fixture_test.h"
#include "report/report_names.h"
#include "report/variable_list_report.h"

namespace quillon {
namespace {

// Each test fills the tables of a ReportFixture by hand, runs one report or dialog on its session
// and compares the text collected by the fixture's writer with a literal. Contains serves where
// only a part of a report matters; EXPECT_EQ on the whole text also pins down banner, spacing and
// signature. Text gathers up in the fixture, so a test that runs a second report on it calls
// ClearText first. Files, procedures and identifiers are named by the index their Add call
// returns, and the tests link records through these indices.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Grouping ignores the case of the extension: B.FRM and C.frm share a group, which comes after the
// BAS group. The three empty lines at the end are the one that closes the last group and the two
// EndReport writes before the signature.
TEST(FileList, ByTypeGroupsExtensionsEachClosedByAnEmptyLine) {
  ReportFixture fx;
  fx.AddFile("/P/B.FRM");
  fx.AddFile("/P/A.BAS");
  fx.AddFile("/P/C.frm");
  FileListReport(fx.session(), fx.writer(), FileListOptions{false, 1});
  EXPECT_TRUE(Contains(fx.Text(), "File list\n\n\n/P/A.BAS\n\n/P/B.FRM\n/P/C.frm\n\n\n\n"))
      << fx.Text();

  // Two files with one extension form a single group, so no empty line may come between them.
  ReportFixture same;
  same.AddFile("/P/ONE.BAS");
  same.AddFile("/P/TWO.BAS");
  FileListReport(same.session(), same.writer(), FileListOptions{false, 1});
  EXPECT_TRUE(Contains(same.Text(), "File list\n\n\n/P/ONE.BAS\n/P/TWO.BAS\n\n\n\n"))
      << same.Text();
}

TEST(FileList, ByNameFollowsTheMainWindowsOrder) {
  ReportFixture fx;
  fx.AddFile("/P/B.FRM");
  fx.AddFile("/P/A.BAS");
  // The last argument lists file indices in window order. {2, 1} puts A.BAS, added second, before
  // B.FRM, added first.
  FileListReport(fx.session(), fx.writer(), FileListOptions{false, 0}, {2, 1});
  EXPECT_TRUE(Contains(fx.Text(), "\n/P/A.BAS\n/P/B.FRM\n")) << fx.Text();
}

// Two files, each starting with an unnamed procedure that stands for its declarations section.
// Used calls Unused, so Unused has a caller although it is marked dead. Only the first file gets a
// module name, which is why its banner reads "Main" while the other falls back to the lower-case
// file name.
class ProcedureListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f1_ = fx_.AddFile("/P/MAIN.BAS");
    f2_ = fx_.AddFile("/P/OTHER.BAS");
    fx_.AddProc(f1_, "");
    used_ = fx_.AddProc(f1_, "Used");
    unused_ = fx_.AddProc(f1_, "Unused", false);
    fx_.AddProc(f2_, "");
    fx_.Proc(unused_).IsFunction = true;
    fx_.Proc(used_).Callees = {unused_};
    fx_.session().files[f1_].ModuleName = "Main";
  }
  ReportFixture fx_;
  int32_t f1_ = 0, f2_ = 0, used_ = 0, unused_ = 0;
};

TEST_F(ProcedureListTest, NeitherDeadCodeBoxGivesOnlyTheFileBanners) {
  ProcedureListOptions o;
  o.used = o.unused = false;
  ProcedureListReport(fx_.session(), fx_.writer(), o);
  const std::string dashes(60, '-');
  EXPECT_TRUE(Contains(fx_.Text(), "Procedure list\n\n\n\n" + dashes + "\nMain\t\n\n\n" + dashes +
                                       "\nother.bas\t\n\n\n\n"))
      << fx_.Text();
  // The search heeds case, so it covers the procedure Used. Unused is ruled out by the exact text
  // above, where nothing stands between Main's banner and the next one.
  EXPECT_FALSE(Contains(fx_.Text(), "Used"));
}

TEST_F(ProcedureListTest, WithoutCommentsAPlainSubOrFunctionLine) {
  ProcedureListOptions o;
  o.comments = false;
  o.callers = o.callees = false;
  // With live procedures left out, Unused is the one that remains, and its IsFunction flag turns
  // "Sub" into "Function".
  o.used = false;
  ProcedureListReport(fx_.session(), fx_.writer(), o);
  // Neither list: no empty line after the plain line.
  EXPECT_TRUE(Contains(fx_.Text(), "Main\t\n\nFunction Unused\n\n" + std::string(60, '-')))
      << fx_.Text();
}

TEST_F(ProcedureListTest, CallersAndCalleesWithFileOfOthers) {
  // Far is in the second file, so its line among the callers carries the file name. Used is in the
  // same file as Unused and gets none.
  int32_t far = fx_.AddProc(f2_, "Far");
  fx_.Proc(far).Callees = {unused_};
  ProcedureDetailOptions o;
  o.comments = false;
  // Created once Far's Callees are set, so both calls are in the session when the index is made
  // from it.
  CallerIndex callers(fx_.session());
  ExcerptReader excerpts(fx_.session());
  // Called directly, without StartReport or EndReport, so the text holds no banner or signature
  // and can be compared as a whole.
  WriteProcedureDetails(fx_.session(), fx_.writer(), unused_, o, callers, excerpts);
  EXPECT_EQ(fx_.Text(), "Function Unused\nCalled by:\n- " + AsStored("Used") + "\n- " +
                            AsStored("Far") + "\tOTHER.BAS\n\n");
  // A list asked for but empty still closes with an empty line.
  fx_.ClearText();
  // Callees are still asked for, but Unused calls nothing: the list gets no heading, only its
  // closing empty line.
  o.callers = false;
  WriteProcedureDetails(fx_.session(), fx_.writer(), unused_, o, callers, excerpts);
  EXPECT_EQ(fx_.Text(), "Function Unused\n\n");
}

TEST(Excerpt, CommentsAndTheFirstCodeLines) {
  ReportFixture fx;
  const std::string source =
      "Attribute VB_Name = \"Main\"\r\n"
      "Option Explicit\r\n"
      "Dim x As Integer\r\n"
      "' Adds one\r\n"
      "Sub Add1()\r\n"
      "\r\n"
      "  x = x + 1 ' \xE4\r\n"
      "  x = x + 2\r\n"
      "End Sub\r\n";
  // The source goes into the file system and the entry below into the file table. The excerpt
  // needs both, since it is read from the file again.
  fx.fs().AddFile("/P/MAIN.BAS", source);
  int32_t f = fx.AddFile("/P/MAIN.BAS");
  int32_t decl = fx.AddProc(f, "");
  int32_t add = fx.AddProc(f, "Add1");
  // TextPosition is a byte offset into the file. It points at the comment before the Sub, so the
  // excerpt begins with that comment.
  fx.Proc(add).TextPosition = static_cast<int64_t>(source.find("' Adds"));
  ProcedureDetailsReport(fx.session(), fx.writer(), add);
  // The excerpt runs through comment, header and empty line to the first statement and stops
  // before the second. The byte \xE4 must come through unchanged, and CRLF in the source ends up
  // as the fixture's plain line end.
  EXPECT_TRUE(Contains(fx.Text(), "' Adds one\nSub Add1()\n\n  x = x + 1 ' \xE4\n\n")) << fx.Text();
  EXPECT_FALSE(Contains(fx.Text(), "x + 2"));

  fx.ClearText();
  FileDetailsReport(fx.session(), fx.writer(), f);
  // The declarations section stops at its first code line; attributes are
  // not code.
  EXPECT_TRUE(Contains(fx.Text(), "main.bas\t\n\n/P/MAIN.BAS\nAttribute VB_Name = \"Main\"\n"
                                  "Option Explicit\n\n"))
      << fx.Text();
  (void)decl;

  // A file that went away leaves the excerpt empty.
  fx.ClearText();
  // The tables still name the file, so the report runs as before and only the excerpt is missing.
  fx.fs().Remove("/P/MAIN.BAS");
  ProcedureDetailsReport(fx.session(), fx.writer(), add);
  EXPECT_FALSE(Contains(fx.Text(), "Sub Add1"));
}

TEST(Excerpt, AnAlternativeHeaderEndsAtItsBranch) {
  ReportFixture fx;
  const std::string source =
      "#If Win32 Then\r\n"
      "Public Function W(ByVal h As Long) As Long\r\n"
      "#Else\r\n"
      "Public Function W(ByVal h As Integer) As Integer\r\n"
      "#End If\r\n"
      "    W = h\r\n"
      "End Function\r\n";
  fx.fs().AddFile("/P/API.BAS", source);
  int32_t f = fx.AddFile("/P/API.BAS");
  fx.AddProc(f, "");
  int32_t w = fx.AddProc(f, "W");
  // The first "Public" is the header inside the #If branch, after the #If line itself. Reading
  // from there must stop at #Else, or the second header would look like part of the procedure.
  fx.Proc(w).TextPosition = static_cast<int64_t>(source.find("Public"));
  ProcedureDetailsReport(fx.session(), fx.writer(), w);
  EXPECT_TRUE(Contains(fx.Text(), "Public Function W(ByVal h As Long) As Long\n")) << fx.Text();
  EXPECT_FALSE(Contains(fx.Text(), "#Else")) << fx.Text();
  EXPECT_FALSE(Contains(fx.Text(), "As Integer")) << fx.Text();
}

// Counts the opens a report asks for, failed ones too.
class CountingFileSystem : public MemoryFileSystem {
 public:
  int opens = 0;
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override {
    ++opens;
    return MemoryFileSystem::OpenRead(name, error);
  }
};

// One reader for the whole report: a file is opened once for its procedures
// in text order, read on past its buffer, read again for a procedure before
// the last one, and a missing file is asked for once. The excerpts are those
// a reader of their own gives.
TEST(Excerpt, OneReportOpensEachFileOnceAndReadsOn) {
  ReportFixture fx;
  CountingFileSystem fs;
  // From here on the session reads through fs, so the sources are added to it and not to the
  // fixture's own file system.
  fx.session().platform.fs = &fs;
  std::string a = "Attribute VB_Name = \"A\"\r\nOption Explicit\r\n' first\r\nSub A1()\r\n"
                  "  a = 1\r\nEnd Sub\r\n";
  // Each line is 39 bytes with its line end, so A2 starts about 156,000 bytes after A1.
  for (int i = 0; i < 4000; ++i) a += "' padding beyond one read of the file\r\n";
  const int64_t a2_at = static_cast<int64_t>(a.size());
  a += "Sub A2()\r\n  b = 2\r\nEnd Sub\r\n";
  fs.AddFile("/P/A.BAS", a);
  fs.AddFile("/P/B.BAS", "Sub B1()\r\n  c = 3\r\nEnd Sub\r\n");
  const int32_t fa = fx.AddFile("/P/A.BAS"), fb = fx.AddFile("/P/B.BAS");
  const int32_t fc = fx.AddFile("/P/GONE.BAS");
  fx.AddProc(fa, "");
  fx.Proc(fx.AddProc(fa, "A1")).TextPosition = static_cast<int64_t>(a.find("' first"));
  fx.Proc(fx.AddProc(fa, "A2")).TextPosition = a2_at;
  fx.AddProc(fb, "");
  fx.AddProc(fb, "B1");
  // Out of text order, as a table not filled by the first pass may be.
  fx.Proc(fx.AddProc(fa, "Back")).TextPosition = static_cast<int64_t>(a.find("Sub A1"));
  fx.AddProc(fc, "");
  fx.AddProc(fc, "C1");
  const int32_t procs = fx.session().tables.ProcCount;

  ExcerptReader shared(fx.session());
  for (int32_t p = 1; p <= procs; ++p) shared.Write(fx.writer(), p);
  const std::string text = fx.Text();
  // Procedures 1 to 3 share the first open and 4 and 5 the second. Number 6, Back, needs A.BAS
  // again after B.BAS, and 7 and 8 share the one failed open of GONE.BAS.
  EXPECT_EQ(fs.opens, 4);  // A, B, A again, GONE
  // "' first" appears twice: it ends the declarations excerpt and begins A1's own, whose position
  // is at that comment. Both procedures of B.BAS start at its first line, but only the named one
  // goes on to the statement. Back starts at the header and so lacks the comment.
  EXPECT_EQ(text, "Attribute VB_Name = \"A\"\nOption Explicit\n' first\n"
                  "' first\nSub A1()\n  a = 1\nSub A2()\n  b = 2\n"
                  "Sub B1()\nSub B1()\n  c = 3\nSub A1()\n  a = 1\n");

  fx.ClearText();
  // A new reader for each procedure shares nothing, so equal text shows that sharing changes the
  // number of opens and not the result.
  for (int32_t p = 1; p <= procs; ++p) ExcerptReader(fx.session()).Write(fx.writer(), p);
  EXPECT_EQ(fx.Text(), text);

  // The single readers above have added their own opens to the count.
  fs.opens = 0;
  ProcedureListOptions o;
  o.callers = o.callees = false;
  ProcedureListReport(fx.session(), fx.writer(), o);
  EXPECT_EQ(fs.opens, 4);
}

TEST(FileDetails, DependenciesAndControlsByLevel) {
  ReportFixture fx;
  int32_t form = fx.AddFile("/P/FORM1.FRM");
  int32_t mod = fx.AddFile("/P/Util.BAS");
  fx.session().files[form].Uses = {mod};
  fx.session().files[form].IsBinary = true;
  ControlTable& c = fx.session().controls;
  // Appends a control and keeps ControlCount in step. The four calls below give controls 1 to 4,
  // the range that FirstControl and LastControl then assign to the form.
  auto add = [&](const char* type, const char* name, int level) {
    ControlRecord r;
    r.TypeName = type;
    r.Name = name;
    r.Level = level;
    c.entries.push_back(r);
    ++c.ControlCount;
  };
  add("Form", "Form1", 0);
  add("Frame", "Frame1", 1);
  add("CommandButton", "cmdOK", 2);
  add("Label", "lblHint", 3);
  fx.session().files[form].FirstControl = 1;
  fx.session().files[form].LastControl = 4;
  FileDetailsReport(fx.session(), fx.writer(), form);
  // The form itself, at level 0, goes into the heading. Level 1 starts at the margin, level 2
  // after four spaces and level 3 after six.
  EXPECT_TRUE(Contains(fx.Text(), "/P/FORM1.FRM (Binary)\n\nCalls:\n- util.bas\n\n"
                                  "Controls on Form Form1\n- Frame Frame1\n    - CommandButton cmdOK\n"
                                  "      - Label lblHint\n\n"))
      << fx.Text();
}

TEST(VariableList, GlobalsByNameAndModuleLevelByFile) {
  ReportFixture fx;
  // The scope words Public and Private expected below go with this version. The window report test
  // leaves the fixture's version alone and expects Global.
  fx.session().project.VBVersion = 4;
  int32_t a = fx.AddFile("/P/A.BAS");
  int32_t b = fx.AddFile("/P/B.BAS");
  fx.AddIdent(a, "zeta", true);
  int32_t k = fx.AddIdent(a, "MAX", true, true);
  // ValueOrBounds serves two kinds of identifier: a constant's value, printed after " = ", and an
  // array's bounds, printed right after the name.
  fx.session().tables.IdentTable[k].ValueOrBounds = "10";
  int32_t arr = fx.AddIdent(a, "Alpha", false);
  fx.session().tables.IdentTable[arr].ValueOrBounds = "(1 To 5)";
  fx.session().tables.IdentTable[arr].TypeName = "String";
  fx.AddIdent(b, "beta", true);
  const std::vector<IdentifierRecord> before = fx.session().tables.IdentTable;

  // Mode 0 merges the globals of both files by name, so beta comes before zeta although it was
  // added last. Alpha is not global and is left out; the constant gets a section of its own.
  VariableListReport(fx.session(), fx.writer(), 0);
  EXPECT_TRUE(Contains(fx.Text(), "Global variables:\t\n\nbeta\tB.BAS\nzeta\tA.BAS\n\n" +
                                      std::string(60, '-') + "\nGlobal constants:\t\n\nMAX = 10\tA.BAS\n"))
      << fx.Text();

  fx.ClearText();
  // Mode 1 goes file by file and includes the private Alpha. MAX follows both variables, although
  // it was added before Alpha.
  VariableListReport(fx.session(), fx.writer(), 1);
  EXPECT_TRUE(Contains(fx.Text(), "FILE: A.BAS\t\n\nPrivate Alpha(1 To 5) As String\nPublic zeta\n"
                                  "Public Const MAX = 10\n\n" + std::string(60, '-') +
                                      "\nFILE: B.BAS\t\n\nPublic beta\n"))
      << fx.Text();
  // The table itself keeps its order: uses point into it by index.
  ASSERT_EQ(fx.session().tables.IdentTable.size(), before.size());
  // Identifiers are numbered from 1, so entry 0 is not compared.
  for (size_t i = 1; i < before.size(); ++i) {
    EXPECT_EQ(fx.session().tables.IdentTable[i].Name, before[i].Name);
  }
}

TEST(VariableWindowReport, TitleAndFilterLinesFollowTheWindow) {
  ReportFixture fx;
  int32_t a = fx.AddFile("/P/A.BAS");
  fx.session().files[a].ModuleName = "Alpha";
  int32_t x = fx.AddIdent(a, "gCount", true);
  fx.session().tables.IdentTable[x].TypeName = "Integer";
  VariableWindowView view;
  view.identifiers = {x};
  view.count_caption = "1 definition";
  VariableWindowReport(fx.session(), fx.writer(), view);
  EXPECT_TRUE(Contains(fx.Text(), "\tVariables and constants\n\nGlobal and module-level definitions\n"
                                  "Live and dead definitions\nSorted by name\n\n"
                                  "Global gCount As Integer\tAlpha\n\n1 definition\n"))
      << fx.Text();

  // Each case turns off one side of each pair of boxes and gives the heading lines that must
  // result. A sort_by of 1 reads "by file", 0 "by name".
  const struct {
    bool constants, variables, global, module, live, dead;
    int sort_by;
    const char* lines;
  } cases[] = {
      {true, false, true, false, true, false, 1,
       "\tConstants\n\nGlobal definitions only\nLive definitions only\nSorted by file\n"},
      {false, true, false, true, false, true, 0,
       "\tVariables\n\nModule-level definitions only\nDead definitions only\nSorted by name\n"},
  };
  for (const auto& c : cases) {
    fx.ClearText();
    view.show_constants = c.constants;
    view.show_variables = c.variables;
    view.show_global = c.global;
    view.show_module_level = c.module;
    view.show_live = c.live;
    view.show_dead = c.dead;
    view.sort_by = c.sort_by;
    VariableWindowReport(fx.session(), fx.writer(), view);
    EXPECT_TRUE(Contains(fx.Text(), c.lines)) << fx.Text();
  }
}

TEST(DllReport, WithoutDeclares) {
  ReportFixture fx;
  fx.AddFile("/P/A.BAS");
  DllReport(fx.session(), fx.writer());
  // The signature comes from the writer itself, as it holds the program version and the date.
  EXPECT_EQ(fx.Text(), std::string(60, '-') + "\nProject: DEMO.MAK\tDLL report\n\n\n" +
                           "No DLL procedures declared in this project\n\n\n" +
                           fx.writer().SignatureLine() + "\n");
}

TEST(DllReport, EachDeclareWithItsDeclaringFile) {
  ReportFixture fx;
  int32_t f1 = fx.AddFile("/P/FORM1.FRM");
  int32_t f2 = fx.AddFile("/P/FORM2.FRM");
  int32_t user = fx.AddFile("/WIN/SYSTEM/USER.EXE", false);
  fx.session().files[user].IsDeclaredLibrary = true;
  // Only FORM2 is listed as calling the library, though FORM1 declares a procedure of it too: the
  // list comes from UsedBy, not from the Declares.
  fx.session().files[user].UsedBy = {f2};
  AnalysisTables& t = fx.session().tables;
  // Adds a Declare and its copy in Procs and returns the copy's index. DllIndex has to be set
  // before the record is pushed, as both tables receive copies.
  auto declare = [&](int32_t file, const char* name, const char* entry) {
    DllDeclaration d;
    d.Proc.Name = name;
    d.Proc.FileIndex = user;
    d.Proc.IsDll = true;
    d.EntryName = entry;
    d.DeclaringFile = file;
    d.Proc.DllIndex = t.DllCount + 1;  // as the DLL step links each copy to its Declare
    t.DllTable.push_back(d);
    ++t.DllCount;
    t.Procs.push_back(d.Proc);
    ++t.ProcCount;
    return t.ProcCount;
  };
  declare(f1, "GetTickCount", "GetTickCount");
  int32_t p2 = declare(f2, "GetTickCount", "GetTickCount");
  // Name and entry differ here, which brings the Alias line. The two GetTickCount declarations
  // have equal ones and get none.
  declare(f2, "Beep", "MessageBeep");
  fx.Proc(p2).IsLive = true;
  DllReport(fx.session(), fx.writer());
  EXPECT_TRUE(Contains(fx.Text(), "USER.EXE\t\n\nCalled by the following files:\nFORM2.FRM\n\n"
                                  "Procedures in this DLL\tDeclared in file\n"
                                  "GetTickCount\tFORM1.FRM\n  Dead\n"
                                  "GetTickCount\tFORM2.FRM\n"
                                  "Beep\tFORM2.FRM\n  Alias " + AsStored("MessageBeep") +
                                      "\n  Dead\n"))
      << fx.Text();
}

// Tables not filled library by library in Declare order (a saved analysis,
// a limit reached half way) still pair each procedure with the first
// Declare of its name and library.
TEST(DllReport, DeclarationsOutOfOrderFindTheFirstOfTheirName) {
  ReportFixture fx;
  int32_t user = fx.AddFile("/WIN/SYSTEM/USER.EXE", false);
  int32_t gdi = fx.AddFile("/WIN/SYSTEM/GDI.EXE", false);
  AnalysisTables& t = fx.session().tables;
  // Gives Declares 1 to 4: A and B in USER, A in USER again, B in GDI. DllIndex is not set, so
  // name and library have to decide.
  for (auto [lib, name] : {std::pair{user, "A"}, {user, "B"}, {user, "A"}, {gdi, "B"}}) {
    DllDeclaration d;
    d.Proc.Name = name;
    d.Proc.FileIndex = lib;
    d.Proc.IsDll = true;
    t.DllTable.push_back(d);
    ++t.DllCount;
  }
  for (int32_t d : {2, 1, 3, 4, 4}) {
    t.Procs.push_back(t.DllTable[d].Proc);
    ++t.ProcCount;
  }
  // Entry 0 stands for no procedure. Procedure 3 is a copy of Declare 3 but pairs with 1, the
  // first A in USER; the two B from GDI pair with 4 and not with USER's B at 2.
  EXPECT_EQ(DllDeclarationsByProc(fx.session()), (std::vector<int32_t>{0, 2, 1, 1, 4, 4}));
}

TEST(ListDialogs, ForcedBoxesAndColours) {
  ReportFixture fx;
  ListPrcsDialog prcs(fx.session());
  prcs.SetDead(false);
  // While this is false the dead box keeps its value, so SetDead(true) has no effect. The comments
  // box can still be changed.
  fx.session().list_options.ProcOptionsEnabled = false;  // an analysis runs
  prcs.SetDead(true);
  EXPECT_FALSE(prcs.Dead());
  prcs.SetComments(false);
  EXPECT_FALSE(prcs.Options().comments);

  AskListFilesDialog files(fx.session());
  files.Activate(false);
  EXPECT_EQ(files.BackColor(), 0x808000u);
  EXPECT_EQ(files.ControlColor(), kColorLightYellow);
  files.Ok();
  EXPECT_TRUE(files.Accepted());
  files.Activate(true);  // each activation empties the result
  EXPECT_FALSE(files.Accepted());
  EXPECT_EQ(files.BackColor(), kColorLightGray);
  EXPECT_EQ(files.ControlColor(), kColorLightGray);
}

}  // namespace
}  // namespace quillon
