// Tests of the "Report to:" destination rules and the file chooser.
#include "report/destination_choice.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "platform/environment.h"
#include "report/output_writer.h"
#include "report/project_file_guard.h"
#include "report/writer_test_rig.h"
#include "shell/settings.h"

namespace quillon {
namespace {

// Stands in for the modal dialog: it takes its answers from a queue and records what was
// preselected at each call. An empty queue acts as Cancel, and a cancel leaves *file_type
// untouched.
class FakeFormatDialog : public OutputFormatDialog {
 public:
  std::deque<int> answers;  // the option chosen with OK; -1 for Cancel
  std::vector<int> preselected;
  bool Show(FileType* file_type) override {
    preselected.push_back(static_cast<int>(*file_type));
    int a = answers.empty() ? -1 : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (a < 0) return false;
    *file_type = static_cast<FileType>(a);
    return true;
  }
};

// choice_ holds references to the writer, the Ui, the settings and the dialog, so those members
// must be declared before it, and ini_ before settings_, which is built from it. Each test gets a
// settings file of its own, removed at the end.
class DestinationChoiceTest : public ::testing::Test {
 protected:
  DestinationChoiceTest()
      : ini_(MakeTempFile("quillon-choice-", ".ini")),
        settings_(ini_),
        choice_(rig_.writer, rig_.ui, settings_, dialog_) {}
  ~DestinationChoiceTest() override { std::filesystem::remove(ini_); }

  std::string ini_;
  WriterRig rig_;
  Settings settings_;
  FakeFormatDialog dialog_;
  DestinationChoice choice_;
};

TEST_F(DestinationChoiceTest, FileChooserSetsTypeNameAndDestination) {
  // The first round expects type 1 to be preselected, which shows that the dialog starts from the
  // stored setting.
  settings_.Write(kOutputFileType, 1);
  rig_.fs.AddFile("/home/ann/Vb/demo.vbp", "");
  // The project name differs in case from the file on disk; the Save As dialog must open on the
  // folder as the disk spells it.
  rig_.session.project.FileName = "/HOME/ANN/VB/DEMO.VBP";
  const struct {
    Destination option;
    int type;
    const char* title;
    const char* filter;
    const char* ext;
  } cases[] = {
      {Destination::kFile, 0, "Choose File Type", "Text file (*.txt)|*.txt", "txt"},
      {Destination::kEditor, 1, "Choose Editor and File Type", "Write file (*.wri)|*.wri", "wri"},
      {Destination::kFile, 2, "Choose File Type", "Rich text file (*.rtf)|*.rtf", "rtf"},
  };
  int previous_type = 1;
  // The first Save As opens beside the project, the others where the last
  // report went.
  std::string folder = "/home/ann/Vb";
  for (const auto& c : cases) {
    dialog_.answers.push_back(c.type);
    rig_.ui.ChooseSave("/out/chosen." + std::string(c.ext));
    choice_.ChooseOutputType(static_cast<int>(c.option));
    EXPECT_EQ(dialog_.preselected.back(), previous_type);
    EXPECT_EQ(rig_.writer.destination(), c.option);
    EXPECT_EQ(static_cast<int>(rig_.writer.file_type()), c.type);
    EXPECT_EQ(rig_.writer.file_name(), "/out/chosen." + std::string(c.ext));
    EXPECT_EQ(settings_.Read(kOutputFileType), c.type);
    const FileDialogRequest& r = rig_.ui.save_requests.back();
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.filter, c.filter);
    EXPECT_EQ(r.default_extension, c.ext);
    EXPECT_EQ(r.initial_name, "");
    EXPECT_EQ(r.initial_directory, folder);
    EXPECT_EQ(r.flags, kSaveOverwritePrompt | kSaveHideReadOnly);
    EXPECT_FALSE(rig_.ui.hourglass);
    // Each round leaves its type and folder as the next round's expectation: types 0, 1 and 2 are
    // accepted in turn, so 1, 0 and 1 are preselected.
    previous_type = c.type;
    folder = "/out";
  }
}

TEST_F(DestinationChoiceTest, CancellingKeepsThePreviousDestinationAndFile) {
  // With the box checked, the enhanced display is a consistent previous destination in the second
  // round.
  rig_.writer.SetEnhancedDisplayChecked(true);
  for (Destination previous :
       {Destination::kPrinter, Destination::kEnhancedDisplay, Destination::kFile}) {
    rig_.writer.SetDestination(previous);
    rig_.writer.SetFileType(FileType::kText);
    rig_.writer.SetFileName("/out/old.txt");
    // Cancel in the format dialog; then OK there but Cancel in Save As.
    dialog_.answers = {-1, static_cast<int>(FileType::kRtf)};
    // The first call takes the -1 and ends before Save As. The second takes the RTF answer and
    // reaches Save As, where no file is queued, so it comes back without a name.
    choice_.ChooseOutputType(static_cast<int>(Destination::kEditor));
    choice_.ChooseOutputType(static_cast<int>(Destination::kEditor));
    EXPECT_EQ(rig_.writer.destination(), previous);
    EXPECT_EQ(choice_.SelectedOption(), DestinationOption(previous));
    // A text file must not receive RTF just because a type was picked.
    EXPECT_EQ(rig_.writer.file_type(), FileType::kText);
    EXPECT_EQ(rig_.writer.file_name(), "/out/old.txt");
  }
  // Two clicks in each of three rounds, but only the second click of a round gets as far as Save
  // As: 3 requests, not 6.
  EXPECT_EQ(rig_.ui.save_requests.size(), 3u);
}

TEST_F(DestinationChoiceTest, EnhancedDisplayToggleAndDisplayOption) {
  // A display destination follows the toggle in both directions; the printer stays, whichever way
  // the box was set.
  const struct {
    Destination before;
    bool checked_before;
    Destination after;
  } cases[] = {
      {Destination::kDisplay, false, Destination::kEnhancedDisplay},
      {Destination::kEnhancedDisplay, true, Destination::kDisplay},
      {Destination::kPrinter, false, Destination::kPrinter},
      {Destination::kPrinter, true, Destination::kPrinter},
  };
  for (const auto& c : cases) {
    rig_.writer.SetEnhancedDisplayChecked(c.checked_before);
    rig_.writer.SetDestination(c.before);
    choice_.ToggleEnhancedDisplay();
    EXPECT_EQ(rig_.writer.enhanced_display_checked(), !c.checked_before);
    EXPECT_EQ(rig_.writer.destination(), c.after);
    EXPECT_EQ(settings_.Read(kOptionsEnhancedDisplay), !c.checked_before);
    choice_.ChooseOutputType(static_cast<int>(Destination::kDisplay));
    // The toggle has already flipped the box, so a box checked before means the plain display now.
    // For the printer rows this also shows that a toggle made meanwhile counts once the display is
    // chosen.
    EXPECT_EQ(rig_.writer.destination(),
              c.checked_before ? Destination::kDisplay : Destination::kEnhancedDisplay);
  }
  choice_.ChooseDisplayNr(3);
  choice_.ChooseOutputType(static_cast<int>(Destination::kPrinter));
  // Picking a window number has to leave the printer for the display, not just record the number.
  choice_.ChooseDisplayNr(2);
  EXPECT_EQ(rig_.writer.display_number(), 2);
  EXPECT_EQ(choice_.SelectedOption(), 0);
}

// Each toggle is stored in the form the settings file has always held: the
// look as a digit, the others as words; each reads back as what was set.
TEST_F(DestinationChoiceTest, TogglesApplyAndStoreTheirOption) {
  // A toggle flips what the writer holds, so the expectations rely on the three options starting
  // off; the second round below turns them off again.
  choice_.ToggleGray();
  choice_.ToggleUseWord();
  choice_.ToggleEnhancedDisplay();
  EXPECT_TRUE(rig_.writer.gray());
  EXPECT_TRUE(rig_.writer.use_word());
  EXPECT_TRUE(rig_.writer.enhanced_display_checked());
  EXPECT_EQ(settings_.ReadText("Output", "Gray", ""), "1");
  EXPECT_EQ(settings_.ReadText("Output", "WinWord", ""), "True");
  EXPECT_EQ(settings_.ReadText("Options", "EnhancedDisplay", ""), "True");
  choice_.ToggleGray();
  choice_.ToggleUseWord();
  choice_.ToggleEnhancedDisplay();
  EXPECT_FALSE(rig_.writer.gray() || rig_.writer.use_word());
  EXPECT_EQ(settings_.ReadText("Output", "Gray", ""), "0");
  EXPECT_EQ(settings_.ReadText("Output", "WinWord", ""), "False");
  EXPECT_EQ(settings_.ReadText("Options", "EnhancedDisplay", ""), "False");
  // Reading through the typed keys checks that the stored "0" and "False" both come back as false.
  EXPECT_FALSE(settings_.Read(kOutputGray));
  EXPECT_FALSE(settings_.Read(kOptionsEnhancedDisplay));
}

TEST_F(DestinationChoiceTest, ChosenPrinterFontIsKeptInRangeAndStored) {
  // Sizes outside 6 to 24 are clamped in the writer and the file alike; 11.5 is within the range,
  // so the writer keeps it while the file takes 11.
  const struct {
    float chosen;
    float kept;
    const char* stored;
  } cases[] = {{4.5f, 6, "6"}, {11.5f, 11.5f, "11"}, {36, 24, "24"}};
  for (const auto& c : cases) {
    choice_.PrinterFontChosen(PrinterFont{"Lucida Console", c.chosen, true, false});
    EXPECT_EQ(rig_.writer.printer_font().FontSize, c.kept);
    EXPECT_EQ(settings_.ReadText("Printer", "FontSize", ""), c.stored);
  }
  EXPECT_EQ(rig_.writer.printer_font().FontName, "Lucida Console");
  EXPECT_EQ(settings_.Read(kPrinterFontName), "Lucida Console");
  EXPECT_TRUE(settings_.Read(kPrinterFontBold));
  EXPECT_FALSE(settings_.Read(kPrinterFontItalic));
}

// A report chosen to go into the project file or one of its files would be
// appended to it or replace it: the dialog refuses it like a cancel.
TEST_F(DestinationChoiceTest, AFileOfTheProjectIsRefusedAndThePreviousDestinationKept) {
  // The entry is pushed straight into the list, so FileCount has to be set by hand.
  FileRecord form;
  form.Name = "/VB/FORM1.FRM";
  rig_.session.files.entries.push_back(form);
  rig_.session.files.FileCount = 1;
  rig_.writer.SetDestination(Destination::kPrinter);
  // The first path matches the form's name apart from case. The second is not in the file list and
  // is refused as the project file itself.
  for (const char* chosen : {"/vb/Form1.frm", "c:/vb/demo.mak"}) {
    dialog_.answers = {static_cast<int>(FileType::kText)};
    rig_.ui.ChooseSave(chosen);
    choice_.ChooseOutputType(static_cast<int>(Destination::kFile));
    EXPECT_EQ(rig_.writer.destination(), Destination::kPrinter) << chosen;
    EXPECT_EQ(rig_.writer.file_name(), "") << chosen;
    ASSERT_EQ(rig_.ui.messages.size(), 1u) << chosen;
    EXPECT_EQ(rig_.ui.messages[0].text, ProjectFileRefusal(chosen));
    // Cleared so that the next round can again expect exactly one message.
    rig_.ui.messages.clear();
  }
}

}  // namespace
}  // namespace quillon
