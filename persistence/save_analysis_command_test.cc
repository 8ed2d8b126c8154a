// "Sa&ve analysis...": the dialog it shows, and what it does when the
// analysis has not ended, when the dialog is cancelled, when the file is
// written and when it cannot be.
#include "persistence/save_analysis_command.h"

#include <gtest/gtest.h>

#include "persistence/saved_test_project.h"

namespace quillon {
namespace {

// Drives the save command against an in-memory disk and a scripted user interface, using a project
// with a single module. One test follows a successful save through to reopening the result; the
// other walks through the refusal, the cancelled dialog and the failed write in turn, within one
// session.
class SaveAnalysisCommandTest : public ::testing::Test {
 protected:
  SaveAnalysisCommandTest() {
    fs_.AddFile("/prog/freqkeyw.txt", ReadDiskFile(QUILLON_SOURCE_DIR "/data/freqkeyw.txt"));
    fs_.AddFile("/proj/Demo.vbp", "Module=Tools; TOOLS.BAS\r\n");
    fs_.AddFile("/proj/TOOLS.BAS",
                "Sub Main ()\r\n  Helper\r\nEnd Sub\r\nSub Helper ()\r\nEnd Sub\r\n");
  }
  // Must stay declared before t_, which is constructed from it.
  MemoryFileSystem fs_;
  SavedTestSession t_{fs_};
};

TEST_F(SaveAnalysisCommandTest, OffersTheProjectsNameAndWritesTheChosenFile) {
  ASSERT_TRUE(t_.Open("/proj/Demo.vbp"));
  EXPECT_TRUE(SaveAnalysisEnabled(t_.session));
  // The scripted answer has to be in place before the command opens its dialog.
  t_.ui.ChooseSave("/proj/DEMO.ANL");
  ASSERT_TRUE(SaveAnalysisCommand(t_.session));
  ASSERT_EQ(t_.ui.save_requests.size(), 1u);
  const FileDialogRequest& r = t_.ui.save_requests[0];
  EXPECT_EQ(r.title, "Save Analysis");
  EXPECT_EQ(r.initial_name, "DEMO.ANL");
  EXPECT_EQ(r.initial_directory, "/PROJ");
  EXPECT_EQ(r.default_extension, "anl");
  EXPECT_EQ(r.filter, "Analysis files|*.anl|All files|*.*");
  EXPECT_EQ(r.flags, 2 | 4);
  EXPECT_TRUE(t_.ui.messages.empty());
  EXPECT_FALSE(t_.ui.hourglass);
  // rfind with position 0 returns 0 only when the contents start with this text.
  EXPECT_EQ(fs_.Contents("/proj/DEMO.ANL").rfind("Analysis 3.0 Quillon\r\n/PROJ/TOOLS.BAS\r\n", 0),
            0u);

  // A fresh session on the same disk shows that the saved file can be used: the one module is
  // taken from it in both passes.
  SavedTestSession reopened(fs_);
  ASSERT_TRUE(reopened.Open("/proj/DEMO.ANL"));
  EXPECT_EQ(reopened.stats.first_pass_taken, 1);
  EXPECT_EQ(reopened.stats.second_pass_taken, 1);
}

TEST_F(SaveAnalysisCommandTest, RefusesCancelsAndTellsWhatCouldNotBeWritten) {
  // Before the analysis has ended.
  EXPECT_FALSE(SaveAnalysisEnabled(t_.session));
  EXPECT_FALSE(SaveAnalysisCommand(t_.session));
  ASSERT_EQ(t_.ui.messages.size(), 1u);
  EXPECT_EQ(t_.ui.messages[0].text,
            "This information is not available now because the analysis is not complete.");
  EXPECT_TRUE(t_.ui.save_requests.empty());

  ASSERT_TRUE(t_.Open("/proj/Demo.vbp"));
  // Emptied so that the checks below see only messages from the later commands.
  t_.ui.messages.clear();
  // Cancelled: nothing written, nothing said.
  EXPECT_FALSE(SaveAnalysisCommand(t_.session));
  EXPECT_TRUE(t_.ui.messages.empty());
  EXPECT_FALSE(fs_.Exists("/proj/DEMO.ANL"));
  // A folder in the way.
  t_.ui.ChooseSave("/proj");
  EXPECT_FALSE(SaveAnalysisCommand(t_.session));
  ASSERT_EQ(t_.ui.messages.size(), 1u);
  EXPECT_EQ(t_.ui.messages[0].text.rfind("The analysis could not be saved to /proj: ", 0), 0u)
      << t_.ui.messages[0].text;
  EXPECT_EQ(t_.ui.messages[0].icon, Icon::kExclamation);
}

}  // namespace
}  // namespace quillon
