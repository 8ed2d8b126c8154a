/*
 * Runs the form header functions over short texts and judges them in two ways: by what they leave
 * in the file and control tables, and by the line the reader gives next, which shows how much was
 * consumed. BlockRead sets up one text as file and reader for a test. The AddControl test needs no
 * text and works on the tables alone.
 */
#include "project/form_reader.h"

#include <gtest/gtest.h>

#include "project/line_reader.h"
#include "project/test_project.h"

namespace quillon {
namespace {

// A 4.00 description whose property group closes with EndProperty and holds
// a property beginning with "End".
constexpr char kGroupedForm[] =
    "VERSION 4.00\r\n"
    "Begin VB.Form Grouped\r\n"
    "   Begin VB.Label Caption1\r\n"
    "      BeginProperty Font\r\n"
    "         Endcap = 0\r\n"
    "      EndProperty\r\n"
    "   End\r\n"
    "   Begin VB.Label Caption2\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"Grouped\"\r\n"
    "Sub Code ()\r\n";

// The member order matters: reader refers to *input, so it is declared after it and destroyed
// before it, and t, whose file system opened the input, goes last.
struct BlockRead {
  TestProject t;
  std::unique_ptr<InputFile> input;
  std::unique_ptr<LineReader> reader;
  int32_t file = 0;
  BlockRead(const std::string& bytes, int format_version) {
    t.fs.AddFile("/p/f.frm", bytes);
    t.files.entries.emplace_back();
    file = ++t.files.FileCount;
    t.files[file].IsForm = true;
    t.files[file].FormatVersion = format_version;
    std::string error;
    input = t.fs.OpenRead("/p/f.frm", &error);
    reader = std::make_unique<LineReader>(*input);
  }
  // Copies the line, since the reader's view lasts only until the next call.
  std::string NextLine() {
    std::string_view line;
    return reader->Next(&line) ? std::string(line) : "<end>";
  }
};

TEST(ReadFormBlockTest, EndPropertyClosesOnlyUnderTheOldRules) {
  BlockRead v4(kGroupedForm, 4);
  v4.NextLine();  // VERSION
  // The empty yield must be accepted, as calling an empty std::function throws.
  EXPECT_EQ(ReadFormBlock(*v4.reader, v4.t.files, v4.t.controls, v4.file, {}), "Grouped");
  // The form counts as a control itself: Grouped is 1, Caption1 is 2 and Caption2 is 3.
  EXPECT_EQ(v4.t.controls.ControlCount, 3);
  EXPECT_EQ(v4.t.controls[3].Level, 1);
  EXPECT_EQ(v4.NextLine(), "Attribute VB_Name = \"Grouped\"");

  // The same lines read as 2.00: "Endcap" and "EndProperty" each close a
  // block, so the description ends early and Caption2 lands at depth 1.
  BlockRead v2(kGroupedForm, 2);
  v2.NextLine();
  ReadFormBlock(*v2.reader, v2.t.files, v2.t.controls, v2.file, {});
  // Depth goes to 1 at the form, 2 at Caption1, 1 at "Endcap" and 0 at "EndProperty", so
  // Caption1's own End is the next line.
  EXPECT_EQ(v2.NextLine(), "   End");
}

// SkipHeader gets the reader at the start of the file and passes the VERSION line itself, so no
// line is read before the call, unlike with ReadFormBlock.
TEST(SkipHeaderTest, LeavesTheReaderAtTheFirstCodeLine) {
  struct Case {
    const char* bytes;
    bool is_form;
    int format_version;
    const char* first_code;
  } cases[] = {
      {kGroupedForm, true, 4, "Sub Code ()"},
      {"VERSION 2.00\r\nBegin Form A\r\nEnd\r\nSub B ()\r\n", true, 2, "Sub B ()"},
      {"VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"C\"\r\nDim X\r\n", false, 1,
       "Dim X"},
      {"Attribute VB_Name = \"M\"\r\nattribute x = 1\r\n' code\r\n", false, 0, "' code"},
      // No VERSION line: nothing to pass over, even in a form.
      {"Sub Plain ()\r\nEnd\r\n", true, 0, "Sub Plain ()"},
      {"VERSION 4.00\r\nBegin VB.Form Open\r\n", true, 4, "<end>"},
  };
  for (const Case& c : cases) {
    BlockRead r(c.bytes, c.format_version);
    r.t.files[r.file].IsForm = c.is_form;
    SkipHeader(r.t.files[r.file], *r.reader);
    EXPECT_EQ(r.NextLine(), c.first_code) << c.bytes;
  }
}

// Keyword and attribute name match in any case, and the spaces and quotes around the value are
// dropped.
TEST(ReadAttributesTest, NameFromVbNameOnly) {
  BlockRead r("Attribute VB_Creatable = False\r\nATTRIBUTE vb_name   =  \"Util\"  \r\nSub A\r\n", 0);
  ReadAttributes(*r.reader, &r.t.files[r.file]);
  EXPECT_EQ(r.t.files[r.file].ModuleName, "Util");
  EXPECT_EQ(r.NextLine(), "Sub A");
}

TEST(AddControlTest, RangeAndCapacity) {
  TestProject t;
  FileTable& files = t.files;
  // File numbers start at 1, so two files take three entries.
  files.entries.resize(3);
  files.FileCount = 2;
  AddControl(files, t.controls, 1, "Form", "F");
  EXPECT_EQ(t.controls.ControlCapacity, 100);
  for (int k = 0; k < 100; ++k) AddControl(files, t.controls, 2, "Label", "L");
  // Control 1 belongs to file 1 and the next hundred to file 2, so the last index is 101, one more
  // than the first capacity holds.
  EXPECT_EQ(t.controls.ControlCapacity, 200);
  EXPECT_EQ(files[1].FirstControl, 1);
  EXPECT_EQ(files[1].LastControl, 1);
  EXPECT_EQ(files[2].FirstControl, 2);
  EXPECT_EQ(files[2].LastControl, 101);
  EXPECT_EQ(t.controls[101].DisplayName, "L");
}

}  // namespace
}  // namespace quillon
