// Tests of the enhanced display store, its copy rule and window scrolling.
#include "report/enhanced_display.h"

#include <gtest/gtest.h>

#include "platform/scripted_ui.h"

namespace quillon {
namespace {

// Drives the store and the window view through their public calls. The store tests fill windows by
// Reset and AddLine, then check what stays, what is blanked and where a copy is cut. The scrolling
// test feeds keys to one window and follows both positions.
TEST(EnhancedDisplayStore, ResettingOneWindowKeepsTheOthers) {
  EnhancedDisplayStore s;
  s.Reset(1);
  // Thirty lines raise the shared capacity above 1, so the later resets blank only the window they
  // name.
  for (int i = 0; i < 30; ++i) s.AddLine("one " + std::to_string(i));
  s.Reset(2);
  s.HeadingOn();  // no empty line before the first line of a window
  s.AddLine("heading");
  s.HeadingOff();
  s.AddLine("body");
  EXPECT_GE(s.capacity(), 30);
  EXPECT_EQ(s.LineCount(1), 30);
  EXPECT_EQ(s.Line(1, 30).substr(0, 7), "one 29 ");
  EXPECT_EQ(s.LineCount(2), 2);
  EXPECT_EQ(s.Attributes(2, 1).size, 16);
  EXPECT_EQ(s.Attributes(2, 2).font.substr(0, 11), "Courier New");
  s.HeadingOn();  // a window with lines gets an empty line first
  EXPECT_EQ(s.LineCount(2), 3);
  EXPECT_EQ(s.Line(2, 3), std::string(kEnhancedLineWidth, ' '));

  s.Reset(1);
  EXPECT_EQ(s.LineCount(1), 0);
  EXPECT_EQ(s.Line(1, 5), std::string(kEnhancedLineWidth, ' '));
  EXPECT_EQ(s.LineCount(2), 3);
}

TEST(EnhancedDisplayStore, CopyStopsPast31000Characters) {
  EnhancedDisplayStore s;
  s.Reset(1);
  s.AddLine("  padded  ");
  s.AddLine("second");
  ScriptedUi ui;
  CopyEnhancedWindow(s, 1, ui);
  EXPECT_EQ(ui.clipboard, "padded\r\nsecond");
  EXPECT_TRUE(ui.messages.empty());

  s.Reset(1);
  for (int i = 0; i < 400; ++i) s.AddLine(std::string(99, 'x'));  // 101 per line with CR LF
  CopyEnhancedWindow(s, 1, ui);
  const std::string head = "Clipboard text over 32 kB, truncated\r\n";
  ASSERT_EQ(ui.clipboard.substr(0, head.size()), head);
  // After n lines the text holds 101 * n - 2 characters, as the last has no CR LF. 306 lines give
  // 30904 and 307 give 31005, the first above 31000.
  EXPECT_EQ(ui.clipboard.size(), head.size() + 307 * 101 - 2);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, ui.clipboard);
  EXPECT_EQ(ui.messages[0].icon, Icon::kExclamation);
}

TEST(EnhancedWindow, ScrollKeysStayInRange) {
  EnhancedWindow w;
  w.Finish(1, 45);
  EXPECT_EQ(w.v_max, 35);
  // Each step starts where the one before ended. Ctrl with Page Up goes from column 11 to 1, and
  // the next stops at 0 instead of -9.
  const struct {
    EnhancedKey key;
    bool ctrl;
    int32_t v, h;
  } steps[] = {
      {EnhancedKey::kUp, false, 1, 0},        {EnhancedKey::kLeft, false, 1, 0},
      {EnhancedKey::kDown, false, 2, 0},      {EnhancedKey::kPageDown, false, 12, 0},
      {EnhancedKey::kEnd, false, 35, 0},      {EnhancedKey::kPageDown, false, 35, 0},
      {EnhancedKey::kPageDown, true, 35, 10}, {EnhancedKey::kRight, false, 35, 11},
      {EnhancedKey::kPageUp, true, 35, 1},    {EnhancedKey::kPageUp, true, 35, 0},
      {EnhancedKey::kPageUp, false, 25, 0},   {EnhancedKey::kHome, false, 1, 0},
  };
  for (const auto& s : steps) {
    w.HandleKey(s.key, s.ctrl);
    EXPECT_EQ(w.v_value, s.v);
    EXPECT_EQ(w.h_value, s.h);
  }
  w.Finish(2, 3);
  EXPECT_EQ(w.v_max, 10);
  EXPECT_EQ(w.XMessageFormNr, 2);
}

}  // namespace
}  // namespace quillon
