// The constants module generator and its dialog, headless: the module of a
// large constants file in both modes against golden files, the project with
// the module in place of the file analysed again, and the dialog's roads.
#include "tools/constants_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/findings.h"
#include "analysis/refs_test_project.h"
#include "report/golden_file.h"
#include "report/report_names.h"
#include "tools/constants_module_dialog.h"

namespace quillon {
namespace {

const DateTime kDay{1996, 5, 17, 0, 0, 0};

int32_t FileNamed(const Session& s, std::string_view name) {
  for (int32_t f = 1; f <= s.files.FileCount; ++f) {
    if (EqualsNoCase(FileNameOf(s, f), name)) return f;
  }
  ADD_FAILURE() << "no file " << name;
  return 0;
}

// What the analysis says about every file but the constants file: each
// procedure's liveness and callees, each identifier's counts and verdict,
// and every use made in those files with the name it resolved to. The
// constants file itself appears only as "<constants>", whatever its name.
std::vector<std::string> AnalysisOfTheRest(const Session& s, std::string_view constants) {
  const AnalysisTables& t = s.tables;
  auto file = [&](int32_t f) {
    std::string name = FileNameOf(s, f);
    return EqualsNoCase(name, constants) ? std::string("<constants>") : name;
  };
  auto trim = [](const std::string& name) { return std::string(TrimRight(name)); };
  auto ident = [&](const IdentifierRecord& r) {
    return trim(r.Name) + "@" + file(r.FileIndex) + " a" + std::to_string(r.Assignments) + " r" +
           std::to_string(r.References) + (IsDeadIdentifier(r) ? " dead" : "");
  };
  std::vector<std::string> out;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& r = t.Procs[p];
    if (file(r.FileIndex) == "<constants>") continue;
    std::string line =
        "proc " + trim(r.Name) + "@" + file(r.FileIndex) + (r.IsLive ? " live" : " dead");
    for (int32_t c : r.Callees) line += " " + trim(t.Procs[c].Name);
    out.push_back(line);
  }
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    const IdentifierRecord& r = t.IdentTable[i];
    if (file(r.FileIndex) != "<constants>") out.push_back("ident " + ident(r));
  }
  for (int32_t i = 1; i <= t.LocalCount; ++i) out.push_back("local " + ident(t.LocalTable[i]));
  for (int32_t i = 1; i <= t.RefCount; ++i) {
    const ReferenceRecord& r = t.RefTable[i];
    if (file(t.Procs[r.Procedure].FileIndex) == "<constants>") continue;
    const IdentifierRecord& target =
        r.IsLocal ? t.LocalTable[r.Identifier] : t.IdentTable[r.Identifier];
    out.push_back("use in " + trim(t.Procs[r.Procedure].Name) + " of " + trim(target.Name) + "@" +
                  file(target.FileIndex) + (r.IsReference ? " read" : " assigned"));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ConstantsModuleTest, GoldenModuleInBothModes) {
  RefsProject p;
  RefsProject::Load(p, "constants_module", "CONSTS.MAK");
  const int32_t constants = FileNamed(p.session, "CONSTANT.TXT");
  const std::string removed = ConstantsModuleText(p.session, constants, false, kDay);
  const std::string commented = ConstantsModuleText(p.session, constants, true, kDay);
  ExpectGolden("constants_module/expected/removed.bas", removed);
  ExpectGolden("constants_module/expected/commented.bas", commented);
  // The table cuts values at 60 characters; the module has the whole text.
  EXPECT_NE(removed.find("Global Const ABOUT_TEXT = \"Constants keeps only the declarations a "
                         "project reads; drop the rest\"\r\n"),
            std::string::npos);
}

// The module takes the file's place in the project file; everything else
// must be analysed as before: nothing the rest uses went missing, nothing
// of the rest turned dead.
TEST(ConstantsModuleTest, ModuleInPlaceOfTheFileKeepsTheAnalysisOfTheRest) {
  RefsProject original;
  RefsProject::Load(original, "constants_module", "CONSTS.MAK");
  const std::vector<std::string> before = AnalysisOfTheRest(original.session, "CONSTANT.TXT");
  for (bool comment_out : {false, true}) {
    SCOPED_TRACE(comment_out ? "commented" : "removed");
    std::string error;
    ASSERT_TRUE(GenerateConstantsModule(original.session, "/p/NEWCONST.BAS",
                                        FileNamed(original.session, "CONSTANT.TXT"), comment_out,
                                        kDay, &error))
        << error;
    RefsProject replaced;
    replaced.AddFolder("testdata/constants_module");
    replaced.Add("NEWCONST.BAS", original.fs.Contents("/p/NEWCONST.BAS"));
    std::string mak = replaced.fs.Contents("/p/CONSTS.MAK");
    mak.replace(mak.find("CONSTANT.TXT"), 12, "NEWCONST.BAS");
    replaced.Add("CONSTS.MAK", mak);
    replaced.Open("CONSTS.MAK");
    ASSERT_EQ(replaced.session.run.AnalysisPhase, 2);
    const std::vector<std::string> after = AnalysisOfTheRest(replaced.session, "NEWCONST.BAS");
    std::vector<std::string> lost, gained;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::back_inserter(lost));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(gained));
    EXPECT_EQ(lost, std::vector<std::string>{});
    EXPECT_EQ(gained, std::vector<std::string>{});
  }
}

// Nothing read: only the header, or the declarations as comments. A
// constant that is only assigned is unused; a variable that is assigned
// stays, for the assignment needs its declaration.
TEST(ConstantsModuleTest, UnreadDeclarationsAreLeftOutOrCommented) {
  RefsProject p;
  p.Add("P.MAK", VbText({"MAIN.BAS", "UNREAD.TXT", "NOTREAD.TXT"}));
  p.Add("MAIN.BAS", VbText({"Sub Main ()", "    gSet = 1", "    A = 2", "End Sub"}));
  p.Add("UNREAD.TXT", VbText({"Global Const A = 1", "Global gSet As Integer"}));
  p.Add("NOTREAD.TXT", VbText({"Global Const B = 1", "Global gNever As Integer"}));
  p.Open("P.MAK");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  const std::string header =
      "' This module has been automatically generated by Quillon 3.0.02 (32-bit)\r\n"
      "' Project:     P.MAK\r\n"
      "' Date:        1996-05-17\r\n"
      "' Source file: UNREAD.TXT\r\n"
      "' This module includes only those declarations that were needed by the project\r\n"
      "\r\n";
  const int32_t f = FileNamed(p.session, "UNREAD.TXT");
  EXPECT_EQ(ConstantsModuleText(p.session, f, false, kDay), header + "Global gSet As Integer\r\n");
  EXPECT_EQ(ConstantsModuleText(p.session, f, true, kDay),
            header + "' Global Const A = 1\r\nGlobal gSet As Integer\r\n");
  std::string other = header;
  other.replace(other.find("UNREAD.TXT"), 10, "NOTREAD.TXT");
  const int32_t g = FileNamed(p.session, "NOTREAD.TXT");
  EXPECT_EQ(ConstantsModuleText(p.session, g, false, kDay), other);
  EXPECT_EQ(ConstantsModuleText(p.session, g, true, kDay),
            other + "' Global Const B = 1\r\n' Global gNever As Integer\r\n");
}

TEST(ConstantsModuleDialogTest, OffersBasicTextFilesAndPreselectsTheConstantsFile) {
  RefsProject p;
  RefsProject::Load(p, "constants_module", "CONSTS.MAK");
  Session& s = p.session;
  const int32_t main = FileNamed(s, "MAIN.FRM"), util = FileNamed(s, "APPUTIL.BAS"),
                constant = FileNamed(s, "CONSTANT.TXT"), data = FileNamed(s, "DATACONS.TXT");
  struct Case {
    std::vector<int32_t> order;
    std::string selected;  // empty: none
  };
  const Case cases[] = {
      {{main, util, constant, data}, "CONSTANT.TXT"},
      {{data, constant}, "CONSTANT.TXT"},  // the former wins wherever it stands
      {{main, data}, "DATACONS.TXT"},
      {{main, util}, ""},
  };
  for (const Case& c : cases) {
    ConstantsModuleDialog dialog(s, c.order);
    ASSERT_EQ(dialog.Files().size(), c.order.size());
    EXPECT_EQ(dialog.Selection() < 0 ? "" : dialog.Files()[dialog.Selection()].text, c.selected);
  }
  s.files[util].IsBinary = true;  // a file saved as binary has no text to keep
  ConstantsModuleDialog dialog(s, {main, util, constant}, false);
  ASSERT_EQ(dialog.Files().size(), 2u);
  EXPECT_EQ(dialog.Files()[1].file, constant);
  EXPECT_FALSE(dialog.CommentOut());
  EXPECT_FALSE(dialog.BackColor());
  EXPECT_EQ(ConstantsModuleDialog(s, {main}, true).BackColor(), 0xC0C0C0u);
}

TEST(ConstantsModuleDialogTest, GenerateRoads) {
  RefsProject p;
  RefsProject::Load(p, "constants_module", "CONSTS.MAK");
  Session& s = p.session;
  const int32_t main = FileNamed(s, "MAIN.FRM"), constant = FileNamed(s, "CONSTANT.TXT");
  const int hourglass_before = p.ui.hourglass_on;

  {  // nothing chosen: a refusal, the focus on the list, no file dialog
    ConstantsModuleDialog dialog(s, {main});
    dialog.GenerateClicked();
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].text, "Pick up a source file first!");
    EXPECT_EQ(p.ui.messages[0].icon, Icon::kExclamation);
    EXPECT_TRUE(dialog.focus_file_list);
    EXPECT_TRUE(p.ui.save_requests.empty());
    EXPECT_FALSE(dialog.Closed());
  }
  p.ui.messages.clear();
  {  // the save dialog cancelled: nothing happens
    ConstantsModuleDialog dialog(s, {main, constant});
    dialog.GenerateClicked();
    ASSERT_EQ(p.ui.save_requests.size(), 1u);
    EXPECT_EQ(p.ui.save_requests[0].title, "Save Constants Module");
    EXPECT_EQ(p.ui.save_requests[0].filter, "Basic modules|*.bas|All files|*.*");
    EXPECT_EQ(p.ui.save_requests[0].default_extension, "bas");
    EXPECT_EQ(p.ui.save_requests[0].flags, 6);
    EXPECT_TRUE(p.ui.messages.empty());
    EXPECT_FALSE(dialog.Closed());
  }
  {  // a file that cannot be created: its error, the dialog stays
    ConstantsModuleDialog dialog(s, {main, constant});
    p.ui.ChooseSave("/no/such/dir/NEW.BAS");
    dialog.GenerateClicked();
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_NE(p.ui.messages[0].text.find("/no/such/dir/NEW.BAS"), std::string::npos);
    EXPECT_EQ(p.ui.messages[0].icon, Icon::kExclamation);
    EXPECT_FALSE(dialog.Closed());
  }
  p.ui.messages.clear();
  {  // generated: the module on disk, the notice, the dialog unloads
    ConstantsModuleDialog dialog(s, {main, constant});
    dialog.today = [] { return kDay; };
    dialog.SetCommentOut(true);
    p.ui.ChooseSave("/p/NEW.BAS");
    dialog.GenerateClicked();
    EXPECT_EQ(p.fs.Contents("/p/NEW.BAS"), ConstantsModuleText(s, constant, true, kDay));
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].text,
              "Now you can remove CONSTANT.TXT from your project and replace it with "
              "/p/NEW.BAS.");
    EXPECT_EQ(p.ui.messages[0].title, "Module generated");
    EXPECT_EQ(p.ui.messages[0].icon, Icon::kInformation);
    EXPECT_TRUE(dialog.Closed());
  }
  EXPECT_FALSE(p.ui.hourglass);
  // Only while writing, the two times a file was chosen.
  EXPECT_EQ(p.ui.hourglass_on, hourglass_before + 2);
}

}  // namespace
}  // namespace quillon
