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

class FakeFormatDialog : public OutputFormatDialog {
 public:
  std::deque<int> answers;  // the option chosen with OK; -1 for Cancel
  std::vector<int> preselected;
  bool Show(int* file_type) override {
    preselected.push_back(*file_type);
    int a = answers.empty() ? -1 : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (a < 0) return false;
    *file_type = a;
    return true;
  }
};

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

TEST_F(DestinationChoiceTest, StartsFromTheSettings) {
  choice_.LoadSettings();  // no settings file at all
  EXPECT_EQ(rig_.writer.destination(), kToEnhancedDisplay);
  EXPECT_EQ(choice_.SelectedOption(), 0);
  EXPECT_EQ(rig_.writer.printer_font().FontName, "Courier New");
  EXPECT_EQ(rig_.writer.printer_font().FontSize, 9);
  EXPECT_FALSE(rig_.writer.gray());
  EXPECT_FALSE(rig_.writer.use_word());
}

TEST_F(DestinationChoiceTest, FileChooserSetsTypeNameAndDestination) {
  settings_.Write(kOutputFileType, 1);
  const struct {
    int option;
    int type;
    const char* title;
    const char* filter;
    const char* ext;
  } cases[] = {
      {kToFile, 0, "Choose File Type", "Text file (*.txt)|*.txt", "txt"},
      {kToEditor, 1, "Choose Editor and File Type", "Write file (*.wri)|*.wri", "wri"},
      {kToFile, 2, "Choose File Type", "Rich text file (*.rtf)|*.rtf", "rtf"},
  };
  int previous_type = 1;
  for (const auto& c : cases) {
    dialog_.answers.push_back(c.type);
    rig_.ui.ChooseSave("/out/chosen." + std::string(c.ext));
    choice_.ChooseOutputType(c.option);
    EXPECT_EQ(dialog_.preselected.back(), previous_type);
    EXPECT_EQ(rig_.writer.destination(), c.option);
    EXPECT_EQ(rig_.writer.file_type(), c.type);
    EXPECT_EQ(rig_.writer.file_name(), "/out/chosen." + std::string(c.ext));
    EXPECT_EQ(settings_.Read(kOutputFileType), c.type);
    const FileDialogRequest& r = rig_.ui.save_requests.back();
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.filter, c.filter);
    EXPECT_EQ(r.default_extension, c.ext);
    EXPECT_EQ(r.initial_name, "");
    EXPECT_EQ(r.flags, kSaveOverwritePrompt | kSaveHideReadOnly);
    EXPECT_FALSE(rig_.ui.hourglass);
    previous_type = c.type;
  }
}

TEST_F(DestinationChoiceTest, CancellingKeepsThePreviousDestinationAndFile) {
  rig_.writer.SetEnhancedDisplayChecked(true);
  for (int16_t previous : {kToPrinter, kToEnhancedDisplay, kToFile}) {
    rig_.writer.SetDestination(previous);
    rig_.writer.SetFileType(kTextFile);
    rig_.writer.SetFileName("/out/old.txt");
    // Cancel in the format dialog; then OK there but Cancel in Save As.
    dialog_.answers = {-1, kRtfFile};
    choice_.ChooseOutputType(kToEditor);
    choice_.ChooseOutputType(kToEditor);
    EXPECT_EQ(rig_.writer.destination(), previous);
    EXPECT_EQ(choice_.SelectedOption(), previous == kToEnhancedDisplay ? 0 : previous);
    // A text file must not receive RTF just because a type was picked.
    EXPECT_EQ(rig_.writer.file_type(), kTextFile);
    EXPECT_EQ(rig_.writer.file_name(), "/out/old.txt");
  }
  EXPECT_EQ(rig_.ui.save_requests.size(), 3u);
}

TEST_F(DestinationChoiceTest, EnhancedDisplayToggleAndDisplayOption) {
  const struct {
    int16_t before;
    bool checked_before;
    int16_t after;
  } cases[] = {
      {kToDisplay, false, kToEnhancedDisplay},
      {kToEnhancedDisplay, true, kToDisplay},
      {kToPrinter, false, kToPrinter},
      {kToPrinter, true, kToPrinter},
  };
  for (const auto& c : cases) {
    rig_.writer.SetEnhancedDisplayChecked(c.checked_before);
    rig_.writer.SetDestination(c.before);
    choice_.ToggleEnhancedDisplay();
    EXPECT_EQ(rig_.writer.enhanced_display_checked(), !c.checked_before);
    EXPECT_EQ(rig_.writer.destination(), c.after);
    EXPECT_EQ(settings_.Read(kOptionsEnhancedDisplay), !c.checked_before);
    choice_.ChooseOutputType(kToDisplay);
    EXPECT_EQ(rig_.writer.destination(), c.checked_before ? kToDisplay : kToEnhancedDisplay);
  }
  choice_.ChooseDisplayNr(3);
  choice_.ChooseOutputType(kToPrinter);
  choice_.ChooseDisplayNr(2);
  EXPECT_EQ(rig_.writer.display_number(), 2);
  EXPECT_EQ(choice_.SelectedOption(), 0);
}

TEST_F(DestinationChoiceTest, ReportToChecksAndStoredToggles) {
  const struct {
    int16_t destination;
    int item;
  } cases[] = {{kToDisplay, 0}, {kToPrinter, 1}, {kToFile, 2},
               {kToEditor, 3},  {kToDebug, 4},   {kToEnhancedDisplay, 0}};
  for (const auto& c : cases) {
    rig_.writer.SetDestination(c.destination);
    std::array<bool, 5> expected{};
    expected[c.item] = true;
    EXPECT_EQ(choice_.ReportToChecks(), expected);
  }
  choice_.ToggleGray();
  choice_.ToggleUseWord();
  EXPECT_TRUE(settings_.Read(kOutputGray));
  EXPECT_TRUE(settings_.Read(kOutputWinWord));
  choice_.ToggleGray();
  EXPECT_FALSE(settings_.Read(kOutputGray));
  EXPECT_TRUE(rig_.writer.use_word());
}

// A report chosen to go into the project file or one of its files would be
// appended to it or replace it: the dialog refuses it like a cancel.
TEST_F(DestinationChoiceTest, AFileOfTheProjectIsRefusedAndThePreviousDestinationKept) {
  FileRecord form;
  form.Name = "/VB/FORM1.FRM";
  rig_.session.files.entries.push_back(form);
  rig_.session.files.FileCount = 1;
  rig_.writer.SetDestination(kToPrinter);
  for (const char* chosen : {"/vb/Form1.frm", "c:/vb/demo.mak"}) {
    dialog_.answers = {kTextFile};
    rig_.ui.ChooseSave(chosen);
    choice_.ChooseOutputType(kToFile);
    EXPECT_EQ(rig_.writer.destination(), kToPrinter) << chosen;
    EXPECT_EQ(rig_.writer.file_name(), "") << chosen;
    ASSERT_EQ(rig_.ui.messages.size(), 1u) << chosen;
    EXPECT_EQ(rig_.ui.messages[0].text, ProjectFileRefusal(chosen));
    rig_.ui.messages.clear();
  }
}

}  // namespace
}  // namespace quillon
