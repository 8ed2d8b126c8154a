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

// A text too long for a box keeps its first line there; the rest scrolls.
TEST(SplitLongMessageTest, LongTextsGoToTheDetailArea) {
  std::string copied;
  for (int i = 0; i < 2000; ++i) copied += "Private Sub Line" + std::to_string(i) + "()\r\n";
  const std::string clipboard = "Clipboard text over 32 kB, truncated\r\n" + copied;
  const std::string long_line(2000, 'x');
  std::string sixteen_lines;
  for (int i = 0; i < 16; ++i) sixteen_lines += "line\n";
  const struct {
    const char* what;
    std::string text;
    std::string box, detail;
  } cases[] = {
      {"short", "Read error", "Read error", ""},
      {"fifteen short lines", std::string(14, '\n'), std::string(14, '\n'), ""},
      {"the clipboard's copy", clipboard, "Clipboard text over 32 kB, truncated", copied},
      {"sixteen lines", sixteen_lines, "line", sixteen_lines.substr(5)},
      {"one endless line", long_line, std::string(300, 'x') + "...", long_line},
  };
  for (const auto& c : cases) {
    MessageParts parts = SplitLongMessage(c.text);
    EXPECT_EQ(parts.text, c.box) << c.what;
    EXPECT_EQ(parts.detail, c.detail) << c.what;
  }
}

}  // namespace
}  // namespace quillon
