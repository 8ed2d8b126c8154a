// Declaration lines and the table entries they produce.
#include "analysis/declaration_parser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <string>
#include <vector>

#include "analysis/library_files.h"
#include "analysis/session.h"
#include "analysis/source_reader.h"
#include "analysis/tables.h"
#include "platform/memory_file_system.h"
#include "platform/native.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"
#include "project/project_files.h"
#include "shell/paths.h"

namespace quillon {
namespace {

// Base of the fixtures here: an in-memory project with its own file system, user interface and
// session, so no table entry carries over from one test or case to the next. The member order
// matters: session is initialised from platform, so platform has to be declared before it.
struct Fixture {
  MemoryFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  Session session{platform};

  Fixture() {
    platform.fs = &fs;
    platform.ui = &ui;
    session.project.FileName = "/PROJ/PROJECT1.MAK";
    fs.AddFile("/proj/PROJECT1.MAK", "");
  }
  AnalysisTables& t() { return session.tables; }

  // Returns the 1-based index of the new file. The entry is appended before FileCount goes up,
  // because the new count is at once used as the index of the record being filled in.
  int32_t AddTestFile(const std::string& name, bool is_form = false) {
    FileTable& files = session.files;
    files.entries.emplace_back();
    ++files.FileCount;
    files[files.FileCount].Name = name;
    files[files.FileCount].IsForm = is_form;
    files[files.FileCount].IsBasic = true;
    return files.FileCount;
  }
  // A procedure of file to declare locals in.
  int32_t AddTestProc(int32_t file) {
    // Name word 2 is "P": keywords count as identifiers, so "Sub" is word 1. The new record is the
    // last one, which makes ProcCount its index.
    AddProcedure(session, "Sub P", 2, true, false, file);
    return t().ProcCount;
  }
};

// name|type|value or bounds|G(lobal)|C(onst)|P(assing) of one entry.
std::string Describe(const IdentifierRecord& r) {
  // Passing stays 0 for anything that is not a parameter. "Dim same As Integer" comes out as
  // "same|Integer|||0", and the parameter "ByVal a As Integer" as "a|Integer|||2".
  return r.Name + "|" + r.TypeName + "|" + r.ValueOrBounds + "|" + (r.IsGlobal ? "G" : "") +
         (r.IsConst ? "C" : "") + "|" + std::to_string(r.Passing);
}

// Lists the locals of a procedure in table order, parameters included, since both are kept in
// LocalTable. A procedure owns one unbroken, inclusive range there; FirstLocal 0 means it has
// none, and without the early return the loop would start at entry 0 of a table that counts from
// 1.
std::vector<std::string> Locals(const AnalysisTables& t, int32_t proc) {
  std::vector<std::string> out;
  const ProcedureRecord& p = t.Procs[proc];
  if (p.FirstLocal == 0) return out;
  for (int32_t i = p.FirstLocal; i <= p.LastLocal; ++i) out.push_back(Describe(t.LocalTable[i]));
  return out;
}

using Entries = std::vector<std::string>;

// Covers both ways to a procedure record. AddProcedure is told the name word, visibility and
// function flag by its caller, while ParsePropertyHeader works out the visibility and kind (1 Get,
// 2 Let, 3 Set) from the line. A parameter without ByVal counts as ByRef, so "Optional b" gives
// "b||||1", and a header that breaks off after ByVal still records the procedure, with no
// parameter.
TEST(ProcedureHeaderTest, PropertyHeadersAndParameters) {
  struct Case {
    std::string line;
    int name_word;  // 0: a property header
    bool is_function;
    std::string name;
    bool is_public;
    int kind;
    Entries params;
  } cases[] = {
      {"Public Property Get Value() As Integer", 0, false, "Value", true, 1, {}},
      {"Property Let Value(v As Integer)", 0, false, "Value", true, 2, {"v|Integer|||1"}},
      {"Private Property Set Obj(ByVal o As Object)", 0, false, "Obj", false, 3, {"o|Object|||2"}},
      {"Public Static Property Get Total() As Long", 0, false, "Total", true, 1, {}},
      {"Static Property Let Total(n As Long)", 0, false, "Total", true, 2, {"n|Long|||1"}},
      {"Sub Test (ByVal a As Integer, Optional b, ByRef c As String)", 2, false, "Test", true, 0,
       {"a|Integer|||2", "b||||1", "c|String|||1"}},
      {"Private Function F(x As Long) As Integer", 3, true, "F", false, 0, {"x|Long|||1"}},
      {"Public Static Sub Init(ParamArray args())", 4, false, "Init", true, 0, {"args||||1"}},
      {"Sub Main", 2, false, "Main", true, 0, {}},
      {"Sub Broken(ByVal", 2, false, "Broken", true, 0, {}},
  };
  for (const Case& c : cases) {
    Fixture f;
    int32_t file = f.AddTestFile("/PROJ/MODULE1.BAS");
    if (c.name_word == 0) {
      ParsePropertyHeader(f.session, c.line, file);
    } else {
      AddProcedure(f.session, c.line, c.name_word, c.is_public, c.is_function, file);
    }
    // Has to stop the test on failure, since entry 1 is read right after it.
    ASSERT_EQ(f.t().ProcCount, 1) << c.line;
    const ProcedureRecord& p = f.t().Procs[1];
    EXPECT_EQ(p.Name, c.name) << c.line;
    EXPECT_EQ(p.IsPublic, c.is_public) << c.line;
    EXPECT_EQ(p.IsFunction, c.is_function) << c.line;
    EXPECT_EQ(p.PropertyKind, c.kind) << c.line;
    EXPECT_EQ(p.FileIndex, file);
    EXPECT_EQ(Locals(f.t(), 1), c.params) << c.line;
  }
}

// A header counts only when Get, Let or Set follows Property: the first line goes straight to a
// name, the second ends too early, and Put is none of the three.
TEST(ProcedureHeaderTest, PropertyLineWithoutGetLetSetRecordsNothing) {
  for (const char* line : {"Property Value()", "Public Property", "Private Property Put X()"}) {
    Fixture f;
    ParsePropertyHeader(f.session, line, f.AddTestFile("/PROJ/CLASS1.CLS"));
    EXPECT_EQ(f.t().ProcCount, 0) << line;
  }
}

// Pins down where an item ends. Commas inside parentheses or quotes do not split, so "a(1 To 5, 2
// To 3)" stays one item with its bounds whole. An apostrophe or a colon outside quotes ends the
// declarations, and an unclosed string runs to the end of the line. Global and Public set the G
// flag, while Dim, Private and a bare Const do not. A type character such as % is dropped from the
// name and leaves TypeName empty.
TEST(ModuleDeclarationTest, Table) {
  struct Case {
    std::string line;
    Entries idents;
  } cases[] = {
      {"Dim a(1 To 5, 2 To 3) As Long, b As String",
       {"a|Long|(1 To 5, 2 To 3)||0", "b|String|||0"}},
      {"Dim m(1, 2, 3) As Integer, n", {"m|Integer|(1, 2, 3)||0", "n||||0"}},
      {"Dim Shared x As Integer", {"x|Integer|||0"}},
      {"Global Const A = 1, B = \"x, \"\"y\"\"\", C = 3",
       {"A||1|GC|0", "B||\"x, \"\"y\"\"\"|GC|0", "C||3|GC|0"}},
      {"Public Const Q = \"a,b\" & \"c,d\" , R = 2", {"Q||\"a,b\" & \"c,d\"|GC|0", "R||2|GC|0"}},
      {"Const S = \"never closed, T = 2", {"S||\"never closed, T = 2|C|0"}},
      {"Private Const P = &H10 ' sixteen", {"P||&H10|C|0"}},
      {"Public coll As New Collection, frm As Form1", {"coll|Collection||G|0", "frm|Form1||G|0"}},
      {"Global g%, h$", {"g|||G|0", "h|||G|0"}},
      {"Private p As Integer", {"p|Integer|||0"}},
      {"Dim Theorem As Long", {"Theorem|Long|||0"}},
      {"Const MAX_REM = 5", {"MAX_REM||5|C|0"}},
      {"Dim i As Integer, j As Long: i = 0", {"i|Integer|||0", "j|Long|||0"}},
      {"Const A = \"x:y\": B = 2", {"A||\"x:y\"|C|0"}},
      {"Public Type Point", {}},
      {"Private Type Point", {}},
      {"Public Declare Sub Foo Lib \"x.dll\" ()", {}},
      {"x As Integer", {}},
  };
  for (const Case& c : cases) {
    Fixture f;
    int32_t file = f.AddTestFile("/PROJ/MODULE1.BAS");
    ParseModuleDeclaration(f.session, file, c.line);
    Entries got;
    for (int32_t i = 1; i <= f.t().IdentCount; ++i) {
      const IdentifierRecord& r = f.t().IdentTable[i];
      EXPECT_EQ(r.FileIndex, file);
      EXPECT_EQ(r.OwnIndex, i);
      got.push_back(Describe(r));
    }
    EXPECT_EQ(got, c.idents) << c.line;
    // With a single file in the session, its own count has to equal that of the whole table.
    EXPECT_EQ(f.session.files[file].FileIdentCount, f.t().IdentCount) << c.line;
  }
}

// A file's identifiers are found through FirstIdent and FileIdentCount alone, so they must lie
// side by side. That holds because the lines of one file are parsed before the first line of the
// next: entries 1 and 2 belong to the first file, and the second starts at 3 and grows to two
// entries with its Const.
TEST(ModuleDeclarationTest, FileRangesAreContiguous) {
  Fixture f;
  int32_t one = f.AddTestFile("/PROJ/ONE.BAS");
  int32_t two = f.AddTestFile("/PROJ/TWO.BAS");
  ParseModuleDeclaration(f.session, one, "Dim a, b");
  ParseModuleDeclaration(f.session, two, "Dim c");
  ParseModuleDeclaration(f.session, two, "Const D = 1");
  EXPECT_EQ(f.session.files[one].FirstIdent, 1);
  EXPECT_EQ(f.session.files[one].FileIdentCount, 2);
  EXPECT_EQ(f.session.files[two].FirstIdent, 3);
  EXPECT_EQ(f.session.files[two].FileIdentCount, 2);
}

// A ReDim declares a local only when the name is not yet known to the procedure, its module or the
// project's globals. The lines share one procedure and their order counts: "ReDim fresh(4),
// Counter(2)" adds nothing because earlier lines already declared both names.
TEST(LocalDeclarationTest, DimStaticConstAndReDim) {
  Fixture f;
  int32_t mod = f.AddTestFile("/PROJ/MODULE1.BAS");
  int32_t other = f.AddTestFile("/PROJ/OTHER.BAS");
  ParseModuleDeclaration(f.session, mod, "Dim arr() As Integer, same");
  ParseModuleDeclaration(f.session, other, "Global garr()");
  ParseModuleDeclaration(f.session, other, "Dim privarr()");
  // The procedure sits in the first module, so arr is visible to it as a module array and garr as
  // a global, while privarr belongs to the other file and stays out of reach.
  int32_t p = f.AddTestProc(mod);
  for (const char* line : {
           "ReDim Preserve arr(10)",      // module array of the same file
           "ReDim GARR(5)",               // global array, any case
           "ReDim privarr(3)",            // private to another file: a new local
           "ReDim fresh(1 To 2) As Long", // unknown: a new local
           "Dim same As Integer",         // Dim always declares
           "Static Counter As Integer",
           "ReDim fresh(4), Counter(2)",  // the procedure's own: no new local
           "Const L = 5, M = \"x\" ' c",
           "Static Sub Helper()",         // a header, no variable
       }) {
    ParseLocalDeclaration(f.session, line, p);
  }
  // fresh keeps the bounds of its first ReDim, (1 To 2); the later one to (4) does not overwrite
  // them. same is listed although the module has an identifier of that name, because Dim does not
  // look outside the procedure.
  EXPECT_EQ(Locals(f.t(), p), (Entries{"privarr||(3)||0", "fresh|Long|(1 To 2)||0",
                                        "same|Integer|||0", "Counter|Integer|||0", "L||5|C|0",
                                        "M||\"x\"|C|0"}));
  for (int32_t i = 1; i <= f.t().LocalCount; ++i) {
    EXPECT_EQ(f.t().LocalTable[i].ProcIndex, p);
    EXPECT_EQ(f.t().LocalTable[i].FileIndex, mod);
  }
}

// The module's total has to be in the table before the header is parsed, since the parameter is
// compared with it there and then. The parameter total is left out, and n becomes the procedure's
// first and only local.
TEST(LocalDeclarationTest, ParameterNamedLikeModuleIdentifierIsNotALocal) {
  Fixture f;
  int32_t mod = f.AddTestFile("/PROJ/MODULE1.BAS");
  ParseModuleDeclaration(f.session, mod, "Dim total As Long");
  AddProcedure(f.session, "Sub Add(total, n As Integer)", 2, true, false, mod);
  EXPECT_EQ(Locals(f.t(), 1), (Entries{"n|Integer|||1"}));
}

// The member initialisers run in declaration order once the Fixture base is built, so the form is
// file 1 and the modules are files 2 and 3. The tests rely on this: the first library added
// becomes file 4.
struct DeclareFixture : Fixture {
  int32_t form = AddTestFile("/PROJ/FORM1.FRM", true);
  int32_t module = AddTestFile("/PROJ/MODULE1.BAS");
  int32_t module2 = AddTestFile("/PROJ/MODULE2.BAS");
};

// Follows a library name into the file table. "User" has no extension, yet it is matched to
// user.exe beside the project and stored as an upper-case full path. Without an Alias, EntryName
// falls back to the procedure's name.
TEST(DeclareTest, LibraryIsFoundOrAddedUnderItsOwnName) {
  DeclareFixture f;
  f.fs.AddFile("/proj/user.exe", "MZ");
  ASSERT_TRUE(ParseDeclare(f.session, "Private Declare Function GetTickCount Lib \"User\" () As Long",
                           true));
  ASSERT_EQ(f.t().DllCount, 1);
  const DllDeclaration& d = f.t().DllTable[1];
  EXPECT_EQ(d.Proc.Name, "GetTickCount");
  EXPECT_EQ(d.EntryName, "GetTickCount");
  EXPECT_FALSE(d.Proc.IsPublic);
  EXPECT_TRUE(d.Proc.IsFunction);
  EXPECT_TRUE(d.Proc.IsDll);
  ASSERT_EQ(f.session.files.FileCount, 4);
  EXPECT_EQ(d.Proc.FileIndex, 4);
  EXPECT_EQ(f.session.files[4].Name, "/PROJ/USER.EXE");
  EXPECT_TRUE(f.session.files[4].IsDeclaredLibrary);
  EXPECT_EQ(d.DeclareText, "Private Declare Function GetTickCount Lib \"User\" () As Long");

  // The same library again is not added twice; an unknown one keeps its name.
  ASSERT_TRUE(ParseDeclare(f.session, "Declare Sub Beep2 Lib \"user\" ()", false));
  // "user" and "User" lead to the same file, so entry 4 is used again and the file count does not
  // grow.
  EXPECT_EQ(f.t().DllTable[2].Proc.FileIndex, 4);
  ASSERT_TRUE(ParseDeclare(f.session, "Declare Sub Foo Lib \"Nowhere\" Alias \"Bar\" (ByVal a%)",
                           false));
  const DllDeclaration& foo = f.t().DllTable[3];
  EXPECT_EQ(foo.EntryName, "Bar");
  EXPECT_FALSE(foo.Proc.IsFunction);
  // No file matches, so the bare name is stored in upper case without a directory, and it still
  // takes up a file entry of its own.
  EXPECT_EQ(f.session.files[foo.Proc.FileIndex].Name, "NOWHERE");
  EXPECT_EQ(f.session.files.FileCount, 5);
}

// The last argument of ParseDeclare decides the visibility when the line does not: private in a
// form, public in a module. Private entries may repeat, but once a public Fx exists, a further
// Declare of that name is refused whatever its case or visibility, so the count stays at 3. An
// explicit Global overrides the form's default.
TEST(DeclareTest, VisibilityAndDuplicates) {
  DeclareFixture f;
  const std::string line = "Declare Function Fx Lib \"k.dll\" () As Long";
  EXPECT_TRUE(ParseDeclare(f.session, line, true));   // form: private
  EXPECT_TRUE(ParseDeclare(f.session, line, true));   // private again: a second entry
  EXPECT_TRUE(ParseDeclare(f.session, line, false));  // module: public
  EXPECT_FALSE(ParseDeclare(f.session, "Public Declare Function FX Lib \"k.dll\" ()", false));
  EXPECT_FALSE(ParseDeclare(f.session, "Private Declare Function fx Lib \"k.dll\" ()", true));
  ASSERT_EQ(f.t().DllCount, 3);
  EXPECT_FALSE(f.t().DllTable[1].Proc.IsPublic);
  EXPECT_FALSE(f.t().DllTable[2].Proc.IsPublic);
  EXPECT_TRUE(f.t().DllTable[3].Proc.IsPublic);
  EXPECT_TRUE(ParseDeclare(f.session, "Global Declare Sub G Lib \"k.dll\" ()", true));
  EXPECT_TRUE(f.t().DllTable[4].Proc.IsPublic);
}

TEST(DeclareTest, OtherShapesRecordNothing) {
  for (const char* line : {"Public x As Integer", "Declare Function", "Declare Sub Foo",
                           "Declare Property Foo Lib \"k\" ()", "Public Static Function F Lib \"k\" ()",
                           "Declare Function Lib", "Public Declare", ""}) {
    DeclareFixture f;
    EXPECT_FALSE(ParseDeclare(f.session, line, false)) << line;
    EXPECT_EQ(f.t().DllCount, 0) << line;
    // Some of these lines do name a library, so this makes sure that a rejected line leaves no
    // file entry behind either.
    EXPECT_EQ(f.session.files.FileCount, 3) << line;
  }
}

// The readers ahead of the pass look up the library that the parser will.
TEST(DeclareTest, DeclaredLibraryIsTheOneTheParserLooksUp) {
  // The library is expected exactly as written, without a change of case or an added extension.
  const std::pair<const char*, const char*> cases[] = {
      {"Declare Function GetTickCount Lib \"kernel32\" () As Long", "kernel32"},
      {"Private Declare Sub Sleep Lib \"Kernel32.DLL\" (ByVal ms As Long)", "Kernel32.DLL"},
      {"Global Declare Function F Lib \"..\\lib\\mine\" Alias \"#2\" ()", "..\\lib\\mine"},
      {"Public x As Integer", ""},
      {"Declare Function", ""},
      {"", ""},
  };
  for (const auto& [line, library] : cases) {
    EXPECT_EQ(DeclaredLibrary(line), library) << line;
    DeclareFixture f;
    if (ParseDeclare(f.session, line, false)) {
      const std::string& file = f.session.files[f.session.files.FileCount].Name;
      // The parser may put the name in upper case, or add a directory and an extension, so the
      // library is only looked for inside the stored name, ignoring case.
      EXPECT_NE(ToUpper1252(file).find(ToUpper1252(library)), std::string::npos) << line;
    }
  }
}

// A first pass on several threads takes the searches made ahead: the
// library entries come out as a search of its own makes them.
TEST(DeclareTest, LibrariesSearchedAheadGiveTheSameEntries) {
  const char* lines[] = {"Private Declare Function GetTickCount Lib \"User\" () As Long",
                         "Declare Sub Beep2 Lib \"user\" ()", "Declare Sub Foo Lib \"Nowhere\" ()",
                         "Declare Sub Bar Lib \"k.dll\" ()"};
  // Both sessions get the same files and lines. One does its own searches while parsing, the other
  // is handed finished results, and their tables are compared at the end.
  DeclareFixture alone, ahead;
  for (DeclareFixture* f : {&alone, &ahead}) {
    f->fs.AddFile("/proj/user.exe", "MZ");
    f->fs.AddFile("/proj/K.DLL", "MZ");
  }
  // Created after the library files are in place, since its searches may start as soon as a name
  // is added. Being declared after the fixtures, it is destroyed before them.
  LibraryLookupWarmer warmer(ahead.fs, ahead.platform.env, ahead.session.project.FileName);
  for (const char* line : lines) warmer.Add(DeclaredLibrary(line));
  // Waited for, so the fixture's file system serves one thread at a time.
  for (const char* library : {"User", "user", "Nowhere", "k.dll"}) {
    // Polls up to 2000 times with a pause of a millisecond, so a search that never finishes fails
    // the assertion below instead of hanging the test.
    for (int k = 0; k < 2000 && !warmer.Found(library); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(warmer.Found(library).has_value()) << library;
  }
  // The two kinds of "nothing" must stay apart: an empty string is the finished answer that no
  // such library was found, while no value means there is no answer for that name.
  EXPECT_EQ(*warmer.Found("Nowhere"), "");
  EXPECT_FALSE(warmer.Found("never handed over").has_value());
  ahead.t().library_lookups = &warmer;
  for (const char* line : lines) {
    // The two calls may run in either order, which does not matter because each one touches only
    // its own session.
    EXPECT_EQ(ParseDeclare(ahead.session, line, false), ParseDeclare(alone.session, line, false));
  }
  // The tables keep a plain pointer, and the warmer is destroyed before the fixture, so the
  // pointer is cleared while its target still exists.
  ahead.t().library_lookups = nullptr;
  ASSERT_EQ(ahead.session.files.FileCount, alone.session.files.FileCount);
  for (int32_t i = 1; i <= alone.session.files.FileCount; ++i) {
    EXPECT_EQ(ahead.session.files[i].Name, alone.session.files[i].Name);
  }
  for (int32_t d = 1; d <= alone.t().DllCount; ++d) {
    EXPECT_EQ(ahead.t().DllTable[d].Proc.FileIndex, alone.t().DllTable[d].Proc.FileIndex);
  }
}

// Feeds oversized and broken lines to each parser in turn. The header alone yields 200001
// parameters, 200000 times a and one z, which also shows that repeated names within one header are
// not merged.
TEST(BadInputTest, MessyLinesRecordWhatTheyDeclareAndNothingElse) {
  Fixture f;
  int32_t file = f.AddTestFile("/PROJ/MODULE1.BAS");
  std::string many_params = "Sub Wide(";
  for (int i = 0; i < 200000; ++i) many_params += "a,";
  many_params += "z)";
  AddProcedure(f.session, many_params, 2, true, false, file);
  EXPECT_EQ(f.t().LocalCount, 200001);

  std::string open_bounds = "Dim big(" + std::string(300000, ',') + " As Long";
  // The explicit length keeps the embedded nul characters in the string; built from the bare
  // literal, it would end after "Dim ". The nuls do not stop the parser, and x and y are both
  // declared.
  std::string nul_line("Dim \0x\0, y", 11);
  const std::string lines[] = {
      open_bounds,
      "Const S = \"" + std::string(1 << 20, 'x'),
      nul_line,
      "Dim (((",
      "Dim 1, 2",
      "Const = 5",
      "Dim",
      "\xff\xfe\x00",
  };
  for (const std::string& line : lines) {
    // The first two parsers should each take big, S, x and y from these lines, and the other two
    // nothing. Lines with no usable name, such as "Dim 1, 2" or "Const = 5", add no entry.
    ParseModuleDeclaration(f.session, file, line);
    ParseLocalDeclaration(f.session, line, 1);
    ParseDeclare(f.session, line, false);
    ParsePropertyHeader(f.session, line, file);
  }
  Entries got;
  for (int32_t i = 1; i <= f.t().IdentCount; ++i) got.push_back(f.t().IdentTable[i].Name);
  EXPECT_EQ(got, (Entries{"big", "S", "x", "y"}));
  EXPECT_EQ(f.t().IdentTable[2].ValueOrBounds.size(), 60u);  // cut to the field width
  // The four extra locals belong to procedure 1, the wide header above, and come on top of its
  // parameters.
  EXPECT_EQ(f.t().LocalCount, 200001 + 4);
  EXPECT_EQ(f.t().ProcCount, 1);
  EXPECT_EQ(f.t().DllCount, 0);
}

// A small VB3 project read by the first pass: rem-like names keep their
// declarations, the form's private Declare is callable from everywhere.
TEST(DeclarationFixtureTest, FirstPassOverTheDeclarationsProject) {
  // Works on the real disk instead of the in-memory Fixture, because the project is read from the
  // source tree.
  DiskFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  platform.fs = &fs;
  platform.ui = &ui;
  Session session(platform);
  const std::string dir = std::string(QUILLON_SOURCE_DIR) + "/testdata/declarations";
  session.project.FileName = FullPath(fs, platform.env, dir, "DECL.MAK");
  int32_t module = AddFile(session.Context(), FullPath(fs, platform.env, dir, "DECLS.BAS"));
  int32_t form = AddFile(session.Context(), FullPath(fs, platform.env, dir, "FORM1.FRM"));
  ReadSourceFile(session, module);
  ReadSourceFile(session, form);
  // These steps need both files read: frm in one entry is typed by the form, and the Declares
  // become procedure records. The lookups by name further down come after the sorts.
  ProcessDLLProcs(session);
  SetIdentTypes(session);
  SortGlobalIdents(session.tables);
  SortGlobalProcs(session.tables);
  const AnalysisTables& t = session.tables;

  Entries idents;
  for (int32_t i = 1; i <= t.IdentCount; ++i) idents.push_back(Describe(t.IdentTable[i]));
  EXPECT_EQ(idents, (Entries{"MAX_REM||5|GC|0", "TITLE||\"Lorem, ipsum\"|GC|0",
                             "Theorem|Long|||0", "frm|Form1||G|0", "Counter|Integer||G|0"}));
  // Entry 4 is frm As Form1, whose type has been resolved to the form's own file index.
  EXPECT_EQ(t.IdentTable[4].TypeFile, form);

  int32_t main_proc = FindGlobalProc(t, "main");
  ASSERT_NE(main_proc, 0);
  // Counter is a local here as well as a global of the project, and the two entries exist side by
  // side.
  EXPECT_EQ(Locals(t, main_proc), (Entries{"total|Integer|||0", "Counter|Integer|||0"}));

  ASSERT_EQ(t.DllCount, 2);
  // A library that was not found keeps its bare name, while the other one has been resolved to a
  // path. Only the last nine characters of that path are compared, as the directory depends on
  // where the sources lie.
  EXPECT_EQ(session.files[t.DllTable[1].Proc.FileIndex].Name, "KERNEL");
  const std::string& user = session.files[t.DllTable[2].Proc.FileIndex].Name;
  EXPECT_EQ(user.substr(user.size() - 9), "/USER.EXE");
  EXPECT_TRUE(session.files[t.DllTable[2].Proc.FileIndex].IsDeclaredLibrary);
  // DeclaringFile is the file that holds the Declare line, whereas Proc.FileIndex points to the
  // library.
  EXPECT_EQ(t.DllTable[2].DeclaringFile, form);
  int32_t tick = FindGlobalProc(t, "GETTICKCOUNT");
  ASSERT_NE(tick, 0);
  EXPECT_TRUE(t.Procs[tick].IsDll);
  EXPECT_FALSE(t.Procs[tick].IsPublic);
  EXPECT_EQ(FindGlobal(t, "counter"), 5);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace quillon
