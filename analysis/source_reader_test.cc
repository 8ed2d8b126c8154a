/*
 * Runs the first-pass reader over fixture projects on disk and over small sources held in memory,
 * then compares the records it leaves in the session's tables with expected values. ReadProject
 * reads a project file and then the files it listed; MemoryRead adds one named byte string to a
 * file system in memory and reads that. Both keep the session alive, so a test can go from a file
 * record to its controls and procedures by index, where tables count from 1 and 0 means none. The
 * last test leaves the session out and gives PrepareSource an input whose stated length and read
 * sizes differ from its contents.
 */
#include "analysis/source_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/tables.h"
#include "analysis/test_session.h"
#include "platform/no_length_file_system_test.h"
#include "platform/native.h"
#include "project/project_files.h"
#include "project/project_reader.h"
#include "shell/paths.h"

namespace quillon {
namespace {

std::string Fixture(const std::string& relative) {
  return std::string(QUILLON_SOURCE_DIR) + "/testdata/" + relative;
}

// Gives the byte offset of the first occurrence, for comparison with a TextPosition. The file is
// opened in binary mode so that line ends count with the bytes they really have. A text that is
// not found fails the test without stopping it, and the result is then -1.
int64_t OffsetOf(const std::string& relative, const std::string& text) {
  std::ifstream in(Fixture(relative), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  size_t at = bytes.str().find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return static_cast<int64_t>(at);
}

// A project of testdata/ read from the disk, then every listed file read by
// the first pass.
struct ReadProject {
  // Must stand before t, which is built with a pointer to it: members are constructed in this
  // order and destroyed in the reverse one, so the file system outlives the session.
  DiskFileSystem disk;
  TestSession t{&disk};
  explicit ReadProject(const std::string& relative) {
    t.session.project.FileName = FullPath(disk, t.platform.env, "", Fixture(relative));
    EXPECT_TRUE(ReadProjectFile(t.session.Context(), t.session.project.FileName));
    // Taken before the loop because reading appends to the file table: a Declare adds its library
    // as a further file. Testing against the live FileCount would pass those libraries to the
    // reader too.
    int32_t listed = t.session.files.FileCount;
    SourceFileReader reader(t.session);
    for (int32_t i = 1; i <= listed; ++i) reader.Read(i);
  }
  const FileRecord& File(int32_t i) { return t.session.files[i]; }
  const ProcedureRecord& Proc(int32_t i) { return t.session.tables.Procs[i]; }
  const ControlRecord& Control(int32_t i) { return t.session.controls[i]; }
  // Procedure index by name within file, 0 when missing.
  int32_t ProcNamed(int32_t file, const std::string& name) {
    // Gives the first match in table order, so for several procedures of one name in a file (a
    // property's Get and Let, say) the earliest record is returned.
    for (int32_t p = 1; p <= t.session.tables.ProcCount; ++p)
      if (Proc(p).FileIndex == file && Proc(p).Name == name) return p;
    // No record has index 0, so callers can test for it before they use the result.
    return 0;
  }
};

TEST(ReadSourceFileTest, Version2FormAndMakModule) {
  ReadProject p("form200/F200.MAK");
  ASSERT_EQ(p.t.session.files.FileCount, 5);  // the Declare's library was appended
  const FileRecord& form = p.File(1);
  EXPECT_TRUE(form.IsForm && form.IsBasic && !form.IsBinary);
  EXPECT_EQ(form.FormatVersion, 2);
  EXPECT_EQ(form.FormName, "Main");
  EXPECT_EQ(form.ModuleName, "Main");
  EXPECT_TRUE(form.MinButton);
  EXPECT_FALSE(form.IsMDIChild);
  EXPECT_EQ(form.LineCount, 9);
  // The observer gets one line per file, its fields parted by tabs: name, date, size and kind.
  // Date and size come from the record itself, so the check does not depend on when the fixture
  // was written.
  EXPECT_EQ(p.t.observer.file_lines[1], "MAIN.FRM\t" + form.DateText + "\t" + form.SizeText + "\tText");

  struct ControlCase {
    const char* display;
    const char* type;
    int level;
    bool is_array;
    int index;
    const char* property;
    int64_t offset;
  } controls[] = {
      {"Main", "Form", 0, false, 0, "Icon", 0},  // the form's own Index line counts for nothing
      {"Command1(2)", "CommandButton", 1, true, 2, "Picture", 0xA3C},
      {"Picture1", "PictureBox", 1, false, 0, "Picture", 0x100},
      {"Label1", "Label", 2, false, 0, "", 0},
  };
  EXPECT_EQ(form.FirstControl, 1);
  EXPECT_EQ(form.LastControl, 4);
  // The form itself is control 1 at level 0, followed by its controls in the order of the
  // description, hence the shift by one between the array and the table.
  for (int k = 0; k < 4; ++k) {
    const ControlRecord& c = p.Control(k + 1);
    const ControlCase& e = controls[k];
    EXPECT_EQ(c.DisplayName, e.display);
    EXPECT_EQ(c.TypeName, e.type) << e.display;
    EXPECT_EQ(c.Level, e.level) << e.display;
    EXPECT_EQ(c.IsArray, e.is_array) << e.display;
    EXPECT_EQ(c.Index, e.index) << e.display;
    EXPECT_EQ(c.PictureProperty, e.property) << e.display;
    EXPECT_EQ(c.PictureOffset, e.offset) << e.display;
    // An empty property means that no picture is expected, as for Label1; there is then no file
    // name to compare.
    if (*e.property) {
      EXPECT_EQ(c.PictureFile, "MAIN.FRX") << e.display;
    }
  }

  // A form Sub of a .MAK project is private; the comment block gives its text position.
  int32_t decl = form.FirstProc;
  EXPECT_EQ(p.Proc(decl).Name, "(declarations of form Main)");
  EXPECT_TRUE(p.Proc(decl).IsDeclarations);
  EXPECT_EQ(p.Proc(decl).LineCount, 3);
  int32_t click = p.ProcNamed(1, "Command1_Click");
  ASSERT_NE(click, 0);
  EXPECT_FALSE(p.Proc(click).IsPublic);
  EXPECT_EQ(p.Proc(click).StartLine, 4);
  EXPECT_EQ(p.Proc(click).LineCount, 2);
  EXPECT_EQ(p.Proc(click).TextPosition, OffsetOf("form200/MAIN.FRM", "' Handles"));
  int32_t helper = p.ProcNamed(1, "Helper");
  EXPECT_TRUE(p.Proc(helper).IsFunction);
  EXPECT_FALSE(p.Proc(helper).IsPublic);

  EXPECT_FALSE(p.File(2).IsBasic);  // MAIN.FRX is never read
  EXPECT_EQ(p.File(2).LineCount, 0);

  const FileRecord& module = p.File(3);
  EXPECT_EQ(module.ModuleName, "MODULE1.BAS");
  EXPECT_TRUE(module.OptionExplicit);
  EXPECT_EQ(module.LineCount, 13);
  EXPECT_EQ(p.Proc(module.FirstProc).Name, "(declarations)");
  int32_t main = p.ProcNamed(3, "Main");
  EXPECT_TRUE(p.Proc(main).IsPublic);
  // A blank line closes the comment block: the header itself is the text position.
  EXPECT_EQ(p.Proc(main).TextPosition, OffsetOf("form200/MODULE1.BAS", "Sub Main"));
  int32_t twice = p.ProcNamed(3, "Twice");
  EXPECT_TRUE(p.Proc(twice).IsStatic && p.Proc(twice).IsFunction && p.Proc(twice).IsPublic);
  EXPECT_EQ(p.Proc(twice).LineCount, 2);
  const AnalysisTables& t = p.t.session.tables;
  ASSERT_EQ(t.GlobalProcCount, 3);  // with FromText of NOTES.TXT
  // The entries stand in the order the files were read, because SortGlobalProcs has not run:
  // sorted by name, FromText would come before Main.
  EXPECT_EQ(t.GlobalProcs[1].Name, "Main");
  EXPECT_EQ(t.GlobalProcs[2].Name, "Twice");
  ASSERT_EQ(t.DllCount, 1);
  // The declaring file is the module, 3, not the library, which has its own entry in the file
  // table as file 5.
  EXPECT_EQ(t.DllTable[1].DeclaringFile, 3);
  EXPECT_EQ(t.DllTable[1].Proc.StartLine, 2);  // ring position of code line 3
  EXPECT_EQ(t.DllTable[1].Proc.TextPosition, OffsetOf("form200/MODULE1.BAS", "Declare"));
  ASSERT_EQ(t.IdentCount, 1);
  EXPECT_EQ(t.IdentTable[1].Name, "Counter");

  EXPECT_TRUE(p.File(4).IsBasic);  // a .TXT module
  EXPECT_EQ(p.File(4).LineCount, 2);
  EXPECT_NE(p.ProcNamed(4, "FromText"), 0);
  EXPECT_EQ(p.File(5).LineCount, 0);  // the library is not read here

  // Just the code lines of files 1, 3 and 4 add up, 24 in all; the .FRX and the library add
  // nothing, to this sum or to the byte count below.
  EXPECT_EQ(p.t.session.total_source_lines, 9 + 13 + 2);
  EXPECT_EQ(p.t.session.total_source_bytes, p.File(1).Length + p.File(3).Length + p.File(4).Length);
}

TEST(ReadSourceFileTest, Version4FormsClassAndModule) {
  ReadProject p("form400/F400.VBP");
  ASSERT_EQ(p.t.session.files.FileCount, 5);
  const FileRecord& main = p.File(1);
  EXPECT_EQ(main.FormatVersion, 4);
  EXPECT_TRUE(main.IsMDIForm);
  EXPECT_EQ(main.FormName, "Main");
  EXPECT_EQ(main.ModuleName, "Main");
  // FirstControl and LastControl are both part of the range, so a difference of 1 means two
  // controls: the form and its toolbar.
  ASSERT_EQ(main.LastControl - main.FirstControl, 1);
  const ControlRecord& form = p.Control(main.FirstControl);
  EXPECT_EQ(form.TypeName, "MDIForm");
  EXPECT_EQ(form.PictureFile, "Main.frx");  // quotes removed; the last Icon line counts
  EXPECT_EQ(form.PictureOffset, 0x372);
  // EndProperty and a property beginning with "End" leave the nesting alone.
  const ControlRecord& toolbar = p.Control(main.LastControl);
  EXPECT_EQ(toolbar.TypeName, "PictureBox");
  EXPECT_EQ(toolbar.Level, 1);
  EXPECT_EQ(toolbar.PictureProperty, "MouseIcon");
  EXPECT_EQ(toolbar.PictureOffset, 0x6E4);
  EXPECT_EQ(main.LineCount, 4);
  int32_t helper = p.ProcNamed(1, "Helper");
  EXPECT_TRUE(p.Proc(helper).IsPublic);  // public in a form of a .VBP project
  EXPECT_FALSE(p.Proc(p.ProcNamed(1, "MDIForm_Load")).IsPublic);

  const FileRecord& child = p.File(3);
  EXPECT_TRUE(child.IsMDIChild);
  EXPECT_EQ(child.FormName, "Child");
  EXPECT_EQ(child.ModuleName, "frmChild");
  EXPECT_EQ(p.Control(child.FirstControl + 1).DisplayName, "cmd(0)");
  EXPECT_EQ(p.Control(child.LastControl).DisplayName, "cmd(1)");
  EXPECT_EQ(child.FirstProc, 0);  // no code lines, no declarations section
  EXPECT_EQ(child.LineCount, 0);

  const FileRecord& cls = p.File(4);
  EXPECT_TRUE(cls.IsClass);
  EXPECT_EQ(cls.FormatVersion, 1);
  EXPECT_EQ(cls.ModuleName, "Stack");
  EXPECT_EQ(cls.LineCount, 6);
  int32_t count = p.ProcNamed(4, "Count");
  EXPECT_EQ(p.Proc(count).PropertyKind, 1);
  EXPECT_EQ(p.Proc(count).LineCount, 2);  // closed by End Property
  EXPECT_NE(p.ProcNamed(4, "Push"), 0);

  EXPECT_EQ(p.File(5).ModuleName, "Util");
  const AnalysisTables& t = p.t.session.tables;
  ASSERT_EQ(t.GlobalProcCount, 1);  // public procedures of forms and classes are not global
  EXPECT_EQ(t.GlobalProcs[1].Name, "Twice");
  // Header lines are not declarations: only the class's Items was recorded.
  ASSERT_EQ(t.IdentCount, 1);
  EXPECT_EQ(t.IdentTable[1].Name, "Items");
}

// VERSION 5.00 descriptions: property groups (a font, an ImageList's
// pictures, a ListView's columns with their own Index) belong to no
// control; classes of other libraries keep their library; user controls,
// property pages and designers are named by their outermost object and
// keep their controls, and their public procedures are no global ones.
TEST(ReadSourceFileTest, Version5Descriptions) {
  ReadProject p("form500/F500.VBP");
  ASSERT_EQ(p.t.session.files.FileCount, 11);
  EXPECT_EQ(p.t.session.project.VBVersion, 6);
  struct ControlCase {
    const char* display;
    const char* type;
    int level;
    const char* picture;
  };
  // Compares a file's whole run of controls, in order, with the cases given.
  auto expect_controls = [&](int32_t file, std::vector<ControlCase> cases) {
    const FileRecord& f = p.File(file);
    // Both ends of the range belong to it, hence the + 1. The count has to agree before the loop
    // indexes the table. A failed ASSERT leaves this lambda alone, and the test goes on with its
    // next statement.
    ASSERT_EQ(f.LastControl - f.FirstControl + 1, static_cast<int32_t>(cases.size())) << f.Name;
    for (size_t k = 0; k < cases.size(); ++k) {
      const ControlRecord& c = p.Control(f.FirstControl + static_cast<int32_t>(k));
      EXPECT_EQ(c.DisplayName, cases[k].display) << f.Name;
      EXPECT_EQ(c.TypeName, cases[k].type) << cases[k].display;
      EXPECT_EQ(c.Level, cases[k].level) << cases[k].display;
      EXPECT_EQ(c.PictureFile, cases[k].picture) << cases[k].display;
    }
  };
  const FileRecord& main = p.File(2);
  EXPECT_EQ(main.FormatVersion, 5);
  EXPECT_EQ(main.FormName, "frmMain");
  EXPECT_EQ(main.ModuleName, "frmMain");
  EXPECT_FALSE(main.MinButton);
  EXPECT_EQ(main.LineCount, 13);
  // Levels follow the nesting: the option buttons inside fraOptions stand at 2, the frame at 1 and
  // the form at 0. A property group mistaken for a control would change the count of nine.
  expect_controls(2, {{"frmMain", "Form", 0, "frmMain.frx"},
                      {"imlIcons", "MSComctlLib.ImageList", 1, ""},
                      {"lvwItems", "MSComctlLib.ListView", 1, ""},
                      {"fraOptions", "Frame", 1, ""},
                      {"optMode(0)", "OptionButton", 2, ""},
                      {"optMode(1)", "OptionButton", 2, ""},
                      {"ucGauge1", "Controls.ucGauge", 1, ""},
                      {"mnuFile", "Menu", 1, ""},
                      {"mnuFileExit", "Menu", 2, ""}});
  EXPECT_TRUE(p.File(4).IsMDIForm);
  expect_controls(4, {{"mdiMain", "MDIForm", 0, "mdiMain.frx"}});
  EXPECT_TRUE(p.File(6).IsMDIChild);
  EXPECT_TRUE(p.File(6).MinButton);
  expect_controls(6, {{"frmChild", "Form", 0, ""}, {"txtNote", "TextBox", 1, ""}});

  const FileRecord& gauge = p.File(7);
  // Not a form, yet it has a form name and a run of controls like one; Designer tells the kinds
  // apart.
  EXPECT_FALSE(gauge.IsForm);
  EXPECT_EQ(gauge.Designer, DesignerKind::kUserControl);
  EXPECT_EQ(gauge.FormatVersion, 5);
  EXPECT_EQ(gauge.FormName, "ucGauge");
  EXPECT_EQ(gauge.ModuleName, "ucGauge");
  expect_controls(7, {{"ucGauge", "UserControl", 0, ""},
                      {"shpBar", "Shape", 1, ""},
                      {"lblValue", "Label", 1, ""}});
  // The plain name that modules get, not the "(declarations of form ...)" given to a form, as for
  // Main in the version 2 project.
  EXPECT_EQ(p.Proc(gauge.FirstProc).Name, "(declarations)");
  EXPECT_EQ(p.Proc(p.ProcNamed(7, "Value")).PropertyKind, 1);
  expect_controls(9, {{"ppGauge", "PropertyPage", 0, ""}, {"txtValue", "TextBox", 1, ""}});
  const FileRecord& designer = p.File(10);
  EXPECT_EQ(designer.FormName, "deData");
  expect_controls(10, {{"deData", "{C0E45035-5775-11D0-B388-00A0C9055D8E}", 0, ""}});
  EXPECT_FALSE(p.Control(designer.FirstControl).IsArray);
  EXPECT_NE(p.ProcNamed(10, "Connection1_WillConnect"), 0);
  EXPECT_EQ(p.t.session.tables.GlobalProcCount, 0);
  // The sum of the runs checked above for files 2, 4, 6, 7, 9 and 10, which is 18. It would show a
  // control added outside those runs, for instance by one of the other files.
  EXPECT_EQ(p.t.session.controls.ControlCount, 9 + 1 + 2 + 3 + 2 + 1);
}

// One file read from memory, after the project record says how.
struct MemoryRead {
  TestSession t;
  // The version is set before the file is read, since it changes the outcome: it decides, for
  // example, whether a form's Sub without a keyword is public. Tables are not cleared between
  // calls, so tests that count records use a new MemoryRead for each file.
  int32_t Read(const std::string& name, const std::string& bytes, int vb_version = 3) {
    t.session.project.VBVersion = vb_version;
    t.fs.AddFile(name, bytes);
    int32_t i = AddFile(t.session.Context(), FullPath(t.fs, t.platform.env, "", name));
    ReadSourceFile(t.session, i);
    return i;
  }
  const FileRecord& File(int32_t i) { return t.session.files[i]; }
};

TEST(ReadSourceFileTest, FormatSignatures) {
  // With the two signature bytes in front, 13 bytes of filling put the form name at offset 15; the
  // expected name ends where the line does.
  std::string padding(13, 'x');
  struct Case {
    const char* name;
    // Binary cases that hold zero bytes are built with an explicit length, because a string made
    // from the bare literal would end at the first zero.
    std::string bytes;
    bool binary;
    // The first line does not settle this alone: f.frm says 5.00 in a project of version 3 and is
    // expected to give 0 and no form name, while the forms of the version 6 project above give 5.
    int version;
    const char* form_name;
  } cases[] = {
      {"/p/a.frm", std::string("\xff\xcc", 2) + padding + "BinForm\r\nrest", true, 2, "BinForm"},
      {"/p/b.frm", std::string("#\xcc\0\0", 4), true, 1, ""},
      {"/p/c.bas", std::string("\xfc\x05\x02\0", 4), true, 2, ""},
      {"/p/d.bas", std::string("\xfc\x01\x02\0", 4), true, 1, ""},
      {"/p/e.frm", "version 2.00\r\nBegin Form E\r\nEnd\r\n", false, 2, "E"},
      {"/p/f.frm", "VERSION 5.00\r\nBegin VB.Form F\r\nEnd\r\n", false, 0, ""},
      {"/p/g.frm", "Sub X ()\r\nEnd Sub\r\n", false, 0, ""},
      {"/p/h.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nSub X ()\r\n", false, 1, ""},
      {"/p/i.bas", "", false, 0, ""},
  };
  for (const Case& c : cases) {
    // A new session for each case, so that flags, totals and observer lines of one file cannot
    // pass for those of the next.
    MemoryRead m;
    int32_t i = m.Read(c.name, c.bytes);
    const FileRecord& f = m.File(i);
    EXPECT_EQ(f.IsBinary, c.binary) << c.name;
    EXPECT_EQ(f.FormatVersion, c.version) << c.name;
    EXPECT_EQ(f.FormName, c.form_name) << c.name;
    EXPECT_EQ(m.t.observer.binary_red, c.binary) << c.name;
    const std::string& line = m.t.observer.file_lines[i];
    // The kind is the last field of the observer's line, so it is cut out after the last tab.
    EXPECT_EQ(line.substr(line.rfind('\t') + 1), c.binary ? "Binary" : "Text") << c.name;
    // A binary file is recognised and reported but not parsed: no lines, not even a declarations
    // record, and no bytes added to the session's total.
    if (c.binary) {
      EXPECT_EQ(f.LineCount, 0) << c.name;
      EXPECT_EQ(f.FirstProc, 0) << c.name;
      EXPECT_EQ(m.t.session.total_source_bytes, 0) << c.name;
    }
  }
  MemoryRead class_header;
  // Of the four lines, VERSION, BEGIN and END belong to the class header, which leaves one code
  // line. The case is picked by position: 7 is h.cls, and rows put in before it would shift that.
  EXPECT_EQ(class_header.File(class_header.Read("/p/h.cls", cases[7].bytes)).LineCount, 1);
}

TEST(ReadSourceFileTest, HeaderShapes) {
  struct Case {
    const char* name;  // the file's name decides form or module
    int vb_version;
    const char* header;
    const char* proc;
    bool is_public, is_function, is_static;
  } cases[] = {
      {"/p/m.bas", 3, "Sub A ()", "A", true, false, false},
      {"/p/f.frm", 3, "Sub A ()", "A", false, false, false},
      {"/p/f.frm", 4, "Function A ()", "A", true, true, false},
      {"/p/f.frm", 3, "Static Function A ()", "A", false, true, true},
      {"/p/m.bas", 4, "Public Static Sub A ()", "A", true, false, true},
      {"/p/m.bas", 4, "Static Private Function A ()", "A", false, true, true},
      {"/p/m.bas", 4, "Private Static Sub A ()", "A", false, false, true},
      {"/p/m.bas", 4, "private static function A (x)", "A", false, true, true},
      {"/p/c.cls", 4, "Private Static Property Get A ()", "A", false, false, true},
      // Capitals anywhere in the words that classify the line.
      {"/p/m.bas", 4, "PRIVATE STATIC FUNCTION A ()", "A", false, true, true},
      {"/p/m.bas", 4, "pUBLIC sTATIC sUB \xC9t\xE9 ()", "\xC9t\xE9", true, false, true},
  };
  for (const Case& c : cases) {
    MemoryRead m;
    // The closing line is End Sub for the Function and Property headers as well; the expected line
    // counts are the same for all of them.
    int32_t i = m.Read(c.name, std::string(c.header) + "\r\nEnd Sub\r\n", c.vb_version);
    const AnalysisTables& t = m.t.session.tables;
    // Record 1 is the file's declarations section and record 2 the procedure. The count is
    // asserted because Procs[2] is read next.
    ASSERT_EQ(t.ProcCount, 2) << c.header;
    const ProcedureRecord& p = t.Procs[2];
    EXPECT_EQ(p.Name, c.proc) << c.header;
    EXPECT_EQ(p.IsPublic, c.is_public) << c.header;
    EXPECT_EQ(p.IsFunction, c.is_function) << c.header;
    EXPECT_EQ(p.IsStatic, c.is_static) << c.header;
    // Of the two lines one counts for the procedure, while both count for the file.
    EXPECT_EQ(p.LineCount, 1) << c.header;
    EXPECT_EQ(t.IdentCount, 0) << c.header;  // no header word becomes a variable
    EXPECT_EQ(m.File(i).LineCount, 2) << c.header;
  }
}

TEST(ReadSourceFileTest, BadInputsNeverStopTheReader) {
  std::string junk;
  // 7919 is odd, so k * 7919 modulo 256 runs through all 256 byte values before it repeats: the
  // 5000 bytes hold zeros, carriage returns and line feeds at regular distances. The largest
  // product, about 39.6 million, fits an int.
  for (int k = 0; k < 5000; ++k) junk += static_cast<char>((k * 7919) % 256);
  // One line of more than a million bytes, nearly all of it comment; the procedure's name in front
  // must still be found, which is checked after the loop.
  std::string long_line = "Sub Wide ()  ' " + std::string(1 << 20, 'w') + "\r\nEnd Sub\r\n";
  struct Case {
    const char* name;
    // The zeros inside nul.bas make its length necessary: 8 bytes for the header, 2 zeros, 2 for
    // the line end, 7 for End Sub and 2 for the last line end give 21.
    std::string bytes;
    // Expected code lines, or -1 where reading to the end is all that is asked. A last line
    // without a line end counts, and a lone carriage return or line feed ends a line as the pair
    // does.
    int32_t lines;
  } cases[] = {
      {"/p/junk.bas", junk, -1},
      {"/p/nul.bas", std::string("Sub A ()\0\0\r\nEnd Sub\r\n", 21), 2},
      {"/p/wide.bas", long_line, 2},
      {"/p/noend.bas", "Sub A ()\r\nEnd Sub", 2},
      {"/p/cr.bas", "Sub A ()\rEnd Sub\rSub B ()\rEnd Sub\r", 4},
      {"/p/lf.bas", "Sub A ()\nEnd Sub\nSub B ()\nEnd Sub\n", 4},
      {"/p/open.frm", "VERSION 4.00\r\nBegin VB.Form Open\r\n   Begin VB.Label L\r\n", 0},
      {"/p/open2.frm", "VERSION 2.00\r\nBegin Form Open\r\n  Caption = \"x\"\r\n", 0},
      {"/p/decl.bas", "Declare Function\r\nProperty Value\r\nPublic Property Let\r\n", 3},
  };
  for (const Case& c : cases) {
    MemoryRead m;
    int32_t i = m.Read(c.name, c.bytes);
    if (c.lines >= 0) {
      EXPECT_EQ(m.File(i).LineCount, c.lines) << c.name;
    }
  }
  MemoryRead wide;
  int32_t i = wide.Read("/p/wide.bas", long_line);
  // FirstProc is the declarations record, so the first real procedure follows directly after it.
  EXPECT_EQ(wide.t.session.tables.Procs[wide.File(i).FirstProc + 1].Name, "Wide");
  MemoryRead open;
  // Case 6 is open.frm, whose two Begin lines have no End. The form and its label must be recorded
  // when they are met, not when their blocks close.
  i = open.Read("/p/open.frm", cases[6].bytes);
  EXPECT_EQ(open.File(i).FormName, "Open");
  EXPECT_EQ(open.t.session.controls.ControlCount, 2);
}

TEST(ReadSourceFileTest, MissingFileYieldsNoLines) {
  TestSession t;
  int32_t i = AddFile(t.session.Context(), "/P/GONE.BAS");  // listed, then gone
  ReadSourceFile(t.session, i);
  EXPECT_TRUE(t.session.files[i].IsBasic);
  // Without any input not even the declarations record is made, so FirstProc stays 0 and the
  // procedure table stays empty.
  EXPECT_EQ(t.session.files[i].FirstProc, 0);
  EXPECT_EQ(t.session.files[i].LineCount, 0);
  EXPECT_EQ(t.session.tables.ProcCount, 0);
}

TEST(ReadSourceFileTest, RingWrapsAfter201Lines) {
  std::string bytes;
  for (int k = 0; k < 200; ++k) bytes += "' filler\r\n";
  bytes += "Declare Sub A Lib \"k\" ()\r\n";  // line 201
  bytes += "Declare Sub B Lib \"k\" ()\r\n";  // line 202
  MemoryRead m;
  m.Read("/p/ring.bas", bytes);
  const AnalysisTables& t = m.t.session.tables;
  ASSERT_EQ(t.DllCount, 2);
  EXPECT_EQ(t.DllTable[1].Proc.StartLine, 200);
  EXPECT_EQ(t.DllTable[2].Proc.StartLine, 0);
}

TEST(ReadSourceFileTest, ProcedureTableGrowsOnceForHundredFiftyRecords) {
  std::string bytes;
  for (int k = 1; k <= 149; ++k) bytes += "Sub P" + std::to_string(k) + " ()\r\nEnd Sub\r\n";
  MemoryRead m;
  m.Read("/p/many.bas", bytes);
  // The 149 Subs and the declarations record.
  EXPECT_EQ(m.t.session.tables.ProcCount, 150);
  // Growth sets the capacity to the count plus 100, so 198 means that it happened at 98 records.
  // The next growth would wait until the count reaches 198 - 2 = 196, which 150 does not.
  EXPECT_EQ(m.t.session.tables.ProcCapacity, 198);
}

TEST(ReadSourceFileTest, StopEndsTheLoopAfterTheCurrentLine) {
  std::string bytes;
  for (int k = 0; k < 50; ++k) bytes += "Dim X" + std::to_string(k) + "\r\n";
  MemoryRead m;
  int lines = 0;
  // Set before the read so that the reader calls it as it goes. The stop is asked for at the tenth
  // call, and the tenth line is still counted and its variable recorded; the other 40 are not
  // reached.
  m.t.session.yield = [&] {
    if (++lines == 10) m.t.session.run.RequestStop();
  };
  int32_t i = m.Read("/p/stop.bas", bytes);
  EXPECT_EQ(m.File(i).LineCount, 10);
  EXPECT_EQ(m.t.session.tables.IdentCount, 10);
}

TEST(ReadSourceFileTest, AFileOfUnknownLengthAddsNothingToTheByteCount) {
  NoLengthFileSystem disk;
  disk.AddFile("/p/a.bas", "Sub A ()\r\nEnd Sub\r\n");
  TestSession t(&disk);
  // The path is listed in capitals although the file was added in small letters; the two lines
  // counted below show that it is found all the same.
  const int32_t i = AddFile(t.session.Context(), "/P/A.BAS");
  SourceFileReader(t.session).Read(i);
  // An unknown length must leave the total at 0, while the lines are still read and counted.
  EXPECT_EQ(t.session.total_source_bytes, 0);
  EXPECT_EQ(t.session.files[i].LineCount, 2);
}

// A file whose length, as asked, is not what reading finds: it grew or
// shrank since, or reads in pieces.
class ShiftingFile : public InputFile {
 public:
  // said is what Length answers, and piece the most bytes that one Read hands out, whatever the
  // caller asks for.
  ShiftingFile(std::string bytes, int64_t said, int64_t piece)
      : bytes_(std::move(bytes)), said_(said), piece_(piece) {}
  int64_t Read(char* buffer, int64_t n) override {
    const int64_t left = static_cast<int64_t>(bytes_.size()) - at_;
    const int64_t k = std::min({n, left, piece_});
    // Zero marks the end of the file. A position past the end, which Seek accepts, makes left
    // negative and ends here too, before anything is copied.
    if (k <= 0) return 0;
    std::copy_n(bytes_.data() + at_, k, buffer);
    at_ += k;
    return k;
  }
  bool Seek(int64_t position) override {
    at_ = position;
    return true;
  }
  // Deliberately independent of bytes_: a caller that trusts it would stop early or expect too
  // much.
  int64_t Length() override { return said_; }

 private:
  std::string bytes_;
  int64_t said_, piece_, at_ = 0;
};

TEST(PrepareSourceTest, ReadsTheFileAsItIsWhateverItsLengthSaid) {
  std::string grown;
  // The 3000 lines take 31890 bytes: 10 of 8, 90 of 9, 900 of 10 and 2000 of 11, line ends
  // included.
  for (int k = 0; k < 3000; ++k) grown += "Dim X" + std::to_string(k) + "\r\n";
  struct Case {
    const char* what;
    int64_t said;
    // A piece of 1 << 20 exceeds the whole source, so one large enough request gets all of it;
    // with 1000 at least 32 reads are needed to collect the 31890 bytes.
    int64_t piece;
  } cases[] = {
      {"as said", static_cast<int64_t>(grown.size()), 1 << 20},
      {"as said, in pieces", static_cast<int64_t>(grown.size()), 1000},
      {"grown by a little", static_cast<int64_t>(grown.size()) - 7, 1 << 20},
      {"grown by much, in pieces", 10, 4096},
      {"shrunk", static_cast<int64_t>(grown.size()) + 500, 1 << 20},
      {"said empty", 0, 1 << 20},
  };
  // One prepared source for all: its room is kept from file to file.
  PreparedSource p;
  // As p is used again, the exact sizes below also show that nothing of the case before is left in
  // its bytes, lines or splits.
  for (const Case& c : cases) {
    ShiftingFile file(grown, c.said, c.piece);
    ASSERT_TRUE(PrepareSource(file, &p, 4)) << c.what;
    EXPECT_EQ(p.bytes, grown) << c.what;
    ASSERT_EQ(p.lines.size(), 3000u) << c.what;
    // The last line starts 11 bytes before the end, at 31879, so the starts must be right across
    // the borders between pieces.
    EXPECT_EQ(p.lines.back().start, grown.rfind("Dim")) << c.what;
    // Each Dim may declare something, so every line gets a split of its own.
    EXPECT_EQ(p.splits.size(), 3000u) << c.what;
  }
}

}  // namespace
}  // namespace quillon
