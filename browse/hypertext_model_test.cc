// The hypertext viewer's model and its options dialog on testdata/hypertext.
#include "browse/hypertext_model.h"

#include <gtest/gtest.h>

#include "browse/browse_windows_test.h"
#include "browse/hypertext_options_model.h"
#include "platform/temp_directory_test.h"
#include "shell/settings.h"
#include "shell/startup.h"

namespace quillon {
namespace {

// Drives the hypertext viewer and its options dialog without a toolkit, over a small Basic
// project. The fixture loads the project, fills the options and attaches this recording listener
// to the model; the tests then send clicks, keys and popup choices and read back captions, links,
// history and what the listener noted. The listener also plays the user in the modal selection
// dialog, so choose_row has to be set before the call that opens it. The last two tests check that
// options and window geometry survive in a settings file.
struct Listener : HypertextListener {
  int displayed = 0;
  bool shown = false, closed = false;
  std::string clipboard, select_caption;
  std::vector<std::string> select_lines;
  int choose_row = -1;  // the line the selection dialog closes with; -1 cancels
  void Displayed() override { ++displayed; }
  void ShowWindow() override { shown = true; }
  void CloseWindow() override { closed = true; }
  void SetClipboard(const std::string& text) override { clipboard = text; }
  // Caption and rows are copied before anything is chosen, so a cancelled dialog is recorded too.
  // The row is clicked before OK, so that OK closes on that selection. Rows are appended, so a
  // second dialog in one test would add to select_lines.
  bool RunListSelect(ListSelectModel& dialog) override {
    select_caption = dialog.Caption();
    for (const ListItem& item : dialog.List().items) select_lines.push_back(item.text);
    if (choose_row < 0) return false;
    dialog.ListClicked(choose_row);
    dialog.ButtonClicked(ListSelectControl::kOK);
    return true;
  }
};

class HypertextModelTest : public ::testing::Test {
 protected:
  HypertextModelTest() {
    RefsProject::Load(p_, "hypertext", "HYPER.VBP");
    // This supplies the default fields; the loop then copies them into the live Color and
    // Underline that the colour checks compare against.
    SetHypertextDefaults(options_.elements);
    for (HypertextElement& e : options_.elements) {
      e.Color = e.DefaultColor;
      e.Underline = e.DefaultUnderline;
    }
    model_.SetListener(&listener_);
    std::vector<int32_t> order;
    // File numbers count from 1, so the loop includes FileCount itself.
    for (int32_t f = 1; f <= p_.session.files.FileCount; ++f) order.push_back(f);
    model_.Load(order);
  }
  RefsProject p_;
  HypertextOptions options_;
  RecordingWindowActions actions_;
  // Declared after p_, actions_ and options_ because its initialiser uses them. The model keeps a
  // reference to options_, so a test can change colours in place.
  HypertextModel model_{p_.session, actions_, options_};
  Listener listener_;
};

TEST_F(HypertextModelTest, OpenShowsCaptionCombosAndDescriptions) {
  const int32_t moda = p_.File("ModA");
  ASSERT_TRUE(model_.Open(moda, p_.Proc("Main"), ""));
  EXPECT_TRUE(listener_.shown);
  EXPECT_EQ(model_.Caption(), "MODA.BAS - Main");
  EXPECT_EQ(model_.FileList().Count(), 3);
  EXPECT_EQ(model_.ProcList().Count(), 4);  // declarations, Main, Helper, Lonely
  EXPECT_EQ(model_.ProcList().SelectedData(), p_.Proc("Main"));
  // Pointer descriptions by kind.
  EXPECT_TRUE(model_.PointerAt(7, 9));  // Tally
  EXPECT_EQ(model_.LinkDescr(), "Public Sub Tally");
  EXPECT_EQ(model_.LinkFile(), "File: MODB.BAS");
  EXPECT_TRUE(model_.PointerAt(6, 9));  // mName
  EXPECT_EQ(model_.LinkDescr(), "mName As String");
  EXPECT_EQ(model_.LinkFile(), "module-level");
  EXPECT_TRUE(model_.PointerAt(2, 13));
  EXPECT_EQ(model_.LinkFile(), "local");
  EXPECT_FALSE(model_.PointerAt(8, 9));  // a module name is no link
  EXPECT_EQ(model_.LinkDescr(), "");
  // Only Basic text files.
  p_.session.files[moda].IsBinary = true;
  // The same file opened above, so the refusal comes from the flag being looked at on each Open
  // and not from the list that Load filled.
  EXPECT_FALSE(model_.Open(moda, 0, ""));
  EXPECT_EQ(p_.ui.messages.back().text, kOnlyBasicTextHypertext);
}

// The main window's options dialog shares the viewer's options: an open
// viewer redraws its links in the new colours.
TEST_F(HypertextModelTest, OptionsChangedElsewhereRedrawTheOpenViewer) {
  model_.OptionsChanged();
  EXPECT_EQ(listener_.displayed, 0);  // nothing shown yet
  ASSERT_TRUE(model_.Open(p_.File("ModA"), p_.Proc("Main"), ""));
  ASSERT_FALSE(model_.Links().empty());
  // A copy, not a reference: the redraw builds the links again, and the old colour is needed for
  // the comparison.
  const HyperLink first = model_.Links().front();
  const int shown = listener_.displayed;
  // Each colour moves to a different palette entry and stays in 0..15, with 15 wrapping to 0, so
  // the check holds whichever element the first link uses.
  for (HypertextElement& e : options_.elements) e.Color = static_cast<uint8_t>((e.Color + 1) % 16);
  model_.OptionsChanged();
  EXPECT_EQ(listener_.displayed, shown + 1);
  EXPECT_NE(model_.Links().front().color, first.color);
}

TEST_F(HypertextModelTest, LinksHistoryAndBack) {
  const int32_t main = p_.Proc("Main");
  model_.Open(p_.File("ModA"), main, "");
  model_.Open(p_.File("ModA"), main, "");  // the same twice: one entry
  // The position starts at 1 and is 2 after both calls, so just one of them advanced it.
  EXPECT_EQ(model_.HistoryPos(), 2);
  model_.LeftClick(7, 10);  // Tally, in another file
  EXPECT_EQ(model_.CurrentProc(), p_.Proc("Tally"));
  EXPECT_EQ(model_.CurrentFile(), p_.File("ModB"));
  model_.LeftClick(3, 6);  // gCount: the declarations of ModA, highlighted
  // A module-level variable has no procedure of its own; its link leads to the file's FirstProc
  // entry, which stands for the declarations.
  EXPECT_EQ(model_.CurrentProc(), p_.session.files[p_.File("ModA")].FirstProc);
  EXPECT_EQ(model_.Links()[0].color, options_.elements[7].Color);
  model_.Back();
  EXPECT_EQ(model_.CurrentProc(), p_.Proc("Tally"));
  model_.Back();
  EXPECT_EQ(model_.CurrentProc(), main);
  model_.Back();  // slot 50 is empty
  EXPECT_EQ(model_.CurrentProc(), main);
  // The history wraps after 50: Back from slot 1 goes to slot 50.
  for (int i = 0; i < 60 && model_.HistoryPos() != 1; ++i) model_.ProcChosen(i % 2 + 1);
  ASSERT_EQ(model_.HistoryPos(), 1);
  // Read before Back, so the expected procedure comes from the slot itself and not from counting
  // the choices above.
  const int32_t in_50 = model_.HistorySlot(50);
  model_.Back();
  EXPECT_EQ(model_.HistoryPos(), 50);
  EXPECT_EQ(model_.CurrentProc(), in_50);
}

TEST_F(HypertextModelTest, PopupsCalledByAndCopy) {
  model_.Open(p_.File("ModA"), p_.Proc("Main"), "");
  std::optional<HypertextPopup> popup = model_.RightClick(5, 9);  // gCount
  ASSERT_TRUE(popup);
  std::vector<std::string> captions;
  for (const PopupItem& item : popup->items) captions.push_back(item.caption);
  // The declaration comes first, then a separator, then assignments ahead of references. Two
  // references in Tally give two equal lines; they are not merged.
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "gCount As Integer\t[declared in ModA] ", "-",
                          "Assignment: Main\t[ModA]", "Assignment: Tally\t[ModB]",
                          "Reference: Tally\t[ModB]", "Reference: Tally\t[ModB]"}));
  // The index counts the separator: 0 is the declaration, 1 the separator, 2 the assignment in
  // Main and 3 the one in Tally.
  model_.ChoosePopupItem(*popup, 3);
  EXPECT_EQ(model_.CurrentProc(), p_.Proc("Tally"));
  EXPECT_EQ(model_.Links()[2].color, options_.elements[7].Color);  // gCount
  popup = model_.RightClick(5, 10);  // Bump
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->items.size(), 2u);
  EXPECT_EQ(popup->items[0].caption, "&Declaration of Bump");
  EXPECT_TRUE(popup->items[0].is_default);
  // Makes the listener confirm the first row; with the initial -1 the dialog would count as
  // cancelled.
  listener_.choose_row = 0;
  model_.ChoosePopupItem(*popup, 1);  // References: the callers
  EXPECT_EQ(listener_.select_caption, "Procedures that call Bump");
  EXPECT_EQ(listener_.select_lines, std::vector<std::string>{"Tally\tModB"});
  EXPECT_EQ(model_.CurrentProc(), p_.Proc("Tally"));
  model_.Key(HypertextKey::kCopy);
  // 18 characters of heading, 2 for the CR LF and 7 for the indented Dim make 27, so the check
  // covers both the line ending and the kept indentation.
  EXPECT_EQ(listener_.clipboard.substr(0, 27), "Public Sub Tally()\r\n    Dim");
  // Set only now, because the list of callers opened above needs a complete analysis.
  p_.session.run.AnalysisPhase = 1;
  model_.CalledBy();
  EXPECT_EQ(p_.ui.messages.back().text, kNotAvailableBeforeComplete);
  model_.Key(HypertextKey::kEscape);
  EXPECT_TRUE(listener_.closed);
}

TEST(HypertextOptionsModel, EditsAWorkingCopyKeptByOk) {
  TempDirectory dir("quillon-hyper");
  Settings settings(dir.path() + "/QUILLON.INI");
  HypertextOptions current = ReadHypertextOptions(settings);
  HypertextOptionsModel dialog(current);
  // These elements have no underline by default, which is what keeps the underline box closed for
  // them.
  for (int e : {0, 6, 7, 8}) {
    dialog.Select(e);
    EXPECT_FALSE(dialog.UnderlineEnabled()) << e;
  }
  dialog.Select(2);
  EXPECT_TRUE(dialog.UnderlineEnabled());
  dialog.ChooseColor(9);
  dialog.SetUnderline(false);
  EXPECT_EQ(current.elements[2].Color, 5);  // nothing kept before OK
  dialog.Select(4);
  dialog.Normalize();
  // Element 0 was not edited, so normalizing element 4 gives it normal code's colour 0; ToDefault
  // then brings back its own 5.
  EXPECT_EQ(dialog.Element().Color, 0);
  dialog.ToDefault();
  EXPECT_EQ(dialog.Element().Color, 5);
  dialog.SetStrikeOut(false);
  EXPECT_FALSE(dialog.Sample()[8][1].strike_out);
  dialog.Accept(current, settings);
  const HypertextOptions restarted = ReadHypertextOptions(settings);
  EXPECT_EQ(restarted.elements[2].Color, 9);
  EXPECT_EQ(restarted.elements[2].Underline, 0);
  EXPECT_EQ(restarted.elements[4].Color, 5);
  EXPECT_FALSE(restarted.StrikeOutDead);
}

// The viewer opens at its load place the first time and where the user
// left it ever after, also in a new run of the program.
TEST(HypertextPlace, RestoredWhereItWasClosed) {
  RefsProject p;
  RefsProject::Load(p, "hypertext", "HYPER.VBP");
  HypertextOptions options;
  SetHypertextDefaults(options.elements);
  RecordingWindowActions actions;
  TempDirectory dir{"quillon-hyperplace"};
  Settings settings{dir.path() + "/QUILLON.INI"};
  const std::vector<int32_t> order{1};

  WindowGeometry first;
  first.name = "HyperTextForm";
  first.width = 7000;
  first.height = 5000;
  HypertextModel model{p.session, actions, options};
  model.SetPlace(&first, &settings);
  model.Load(order);
  EXPECT_EQ(first.left, HypertextModel::kLoadLeft);
  EXPECT_EQ(first.top, HypertextModel::kLoadTop);
  // Moved before Close, since closing is what saves the geometry.
  first.Move(1500, 900, 8000, 6000);
  model.Close();

  WindowGeometry second = first;
  // The copy keeps the window name but gets other numbers, so the values expected below can come
  // only from the saved settings.
  second.Move(0, 0, 7000, 5000);
  HypertextModel again{p.session, actions, options};
  again.SetPlace(&second, &settings);
  again.Load(order);
  EXPECT_EQ(second.left, 1500);
  EXPECT_EQ(second.top, 900);
  EXPECT_EQ(second.width, 8000);
  EXPECT_EQ(second.height, 6000);
}

}  // namespace
}  // namespace quillon
