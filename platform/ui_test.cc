#include "platform/ui.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace quillon {
namespace {

// A platform no face has finished still reaches a Ui, which declines every
// question: an internal error then ends the run rather than retrying it.
TEST(SilentUiTest, EveryPlatformHasOneThatDeclines) {
  Platform platform;
  ASSERT_NE(platform.ui, nullptr);
  Ui& ui = *platform.ui;
  const struct {
    Buttons buttons;
    Answer answer;
  } cases[] = {
      {Buttons::kOk, Answer::kOk},          {Buttons::kOkCancel, Answer::kCancel},
      {Buttons::kAbortRetryIgnore, Answer::kAbort}, {Buttons::kYesNoCancel, Answer::kCancel},
      {Buttons::kYesNo, Answer::kNo},       {Buttons::kRetryCancel, Answer::kCancel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui.Message("text", "title", Icon::kExclamation, c.buttons), c.answer);
  }
  EXPECT_FALSE(ui.OpenFileDialog({}).chosen);
  EXPECT_FALSE(ui.SaveFileDialog({}).chosen);
}

}  // namespace
}  // namespace quillon
