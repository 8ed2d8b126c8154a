/*
 * Drives the command line's Ui against a string stream and checks both halves of its work: the
 * answer each kind of message box gets, and the exact text written. The messages share one object,
 * so the abort flag and the collected output build up from call to call.
 */
#include "cli/stderr_ui.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillon {
namespace {

TEST(StderrUi, OneLinePerMessageAndDefaultAnswers) {
  std::ostringstream err;
  StderrUi ui(err);
  EXPECT_EQ(ui.Message("Cannot use frequent keyword table", Icon::kExclamation), Answer::kOk);
  // Covers three rules at once: the title goes in front, the CR LF pair becomes one blank, and the
  // 1252 byte E4 is written as UTF-8.
  EXPECT_EQ(ui.Message("two\r\nlines \xE4", "Out of memory", Icon::kExclamation, Buttons::kOk),
            Answer::kOk);
  EXPECT_FALSE(ui.aborted());
  EXPECT_EQ(ui.Message("Internal error", "", Icon::kStop, Buttons::kAbortRetryIgnore),
            Answer::kAbort);
  EXPECT_TRUE(ui.aborted());
  EXPECT_EQ(ui.Message("again?", "", Icon::kNone, Buttons::kRetryCancel), Answer::kCancel);
  EXPECT_EQ(err.str(),
            "quillon-report: Cannot use frequent keyword table\n"
            "quillon-report: Out of memory: two lines \xC3\xA4\n"
            "quillon-report: Internal error\n"
            "quillon-report: again?\n");
  EXPECT_FALSE(ui.SaveFileDialog({}).chosen);
}

}  // namespace
}  // namespace quillon
