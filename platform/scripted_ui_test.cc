/*
 * Drives the scripted user interface the way a program would and checks both what it answers and
 * what it records. Queued answers are used up first, then the defaults for the kind of box apply.
 */
#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(ScriptedUiTest, RecordsAndAnswersFromQueues) {
  ScriptedUi ui;
  ui.answers = {Answer::kNo};
  EXPECT_EQ(ui.Message("Save?", "Quillon", Icon::kQuestion, Buttons::kYesNo), Answer::kNo);
  // The single queued kNo is gone by now, so this box gets its default.
  EXPECT_EQ(ui.Message("Oops", "", Icon::kStop, Buttons::kAbortRetryIgnore), Answer::kIgnore);
  EXPECT_EQ(ui.Message("Note", Icon::kInformation), Answer::kOk);
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].title, "Quillon");
  EXPECT_EQ(ui.messages[1].buttons, Buttons::kAbortRetryIgnore);
  EXPECT_EQ(ui.messages[2].icon, Icon::kInformation);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Save?", "Oops", "Note"}));

  ui.ChooseOpen("/p/a.mak");
  FileDialogRequest request;
  request.title = "Open project";
  EXPECT_EQ(ui.OpenFileDialog(request).names, std::vector<std::string>{"/p/a.mak"});
  EXPECT_FALSE(ui.OpenFileDialog(request).chosen);  // queue empty: cancelled
  // The cancelled request is recorded too.
  EXPECT_EQ(ui.open_requests.size(), 2u);
  EXPECT_FALSE(ui.SaveFileDialog(request).chosen);
}

}  // namespace
}  // namespace quillon
