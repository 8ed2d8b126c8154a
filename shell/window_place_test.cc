#include "shell/window_place.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/temp_directory_test.h"
#include "shell/settings.h"

namespace quillon {
namespace {

struct Place {
  int32_t left, top, width, height;
  bool operator==(const Place&) const = default;
};

WindowGeometry Window(Place p, bool sizable = true) {
  WindowGeometry w;
  w.name = "ProcData";
  w.left = p.left;
  w.top = p.top;
  w.width = p.width;
  w.height = p.height;
  w.sizable = sizable;
  w.screen = {12000, 9000};
  return w;
}

Place Of(const WindowGeometry& w) { return {w.left, w.top, w.width, w.height}; }

TEST(WindowPlaceTest, PlaceKeepsTheWindowInsideItsArea) {
  struct Case {
    Place requested, expected;
    bool mdi_child;
  } cases[] = {
      {{100, 200, 3000, 2000}, {100, 200, 3000, 2000}, false},
      {{100, 200, -1, -1}, {100, 200, 4000, 3000}, false},      // keeps the size
      {{11000, 8500, 3000, 2000}, {9000, 7000, 3000, 2000}, false},
      {{-500, -20, 3000, 2000}, {0, 0, 3000, 2000}, false},
      {{500, 500, 20000, 10000}, {0, 0, 12000, 9000}, false},    // cut to the screen
      {{5000, 3000, 3000, 2000}, {3000, 1000, 3000, 2000}, true},  // inside the parent
  };
  for (const auto& c : cases) {
    WindowGeometry w = Window({0, 0, 4000, 3000});
    w.mdi_child = c.mdi_child;
    w.parent_inner = {6000, 3000};
    PlaceWindow(w, c.requested.left, c.requested.top, c.requested.width, c.requested.height);
    EXPECT_EQ(Of(w), c.expected) << c.requested.left << "," << c.requested.top;
  }
  WindowGeometry w = Window({0, 0, 4000, 3000});
  CenterWindow(w);
  EXPECT_EQ(Of(w), (Place{4000, 3000, 4000, 3000}));
}

class WindowPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
  }
  TempDirectory temp_{"quillon-place"};
  const std::string& dir_ = temp_.path();
};

TEST_F(WindowPositionTest, SavesAndRestoresByStateAndBorder) {
  Settings settings(dir_ + "/QUILLON.INI");
  WindowGeometry w = Window({100, 200, 3000, 2000});
  SaveWindowPosition(w, settings);
  w.state = WindowState::kMaximized;
  w.Move(0, 0, 12000, 9000);
  SaveWindowPosition(w, settings);  // maximised: the earlier place stays
  WindowGeometry again = Window({50, 50, 1000, 1000});
  RestoreWindowPosition(again, settings);
  EXPECT_EQ(Of(again), (Place{100, 200, 3000, 2000}));

  // A fixed border never has its size written or applied.
  Settings other(dir_ + "/OTHER.INI");
  std::ofstream(other.File()) << "[WindowPosition]\nProcData.Width=9999\nProcData.Height=8888\n";
  WindowGeometry fixed = Window({300, 400, 2000, 1500}, false);
  SaveWindowPosition(fixed, other);
  EXPECT_EQ(other.ReadText("WindowPosition", "ProcData.Width", "none"), "9999");
  EXPECT_EQ(other.ReadText("WindowPosition", "ProcData.Left", "none"), "300");
  fixed.Move(0, 0, 2000, 1500);
  RestoreWindowPosition(fixed, other);
  EXPECT_EQ(Of(fixed), (Place{300, 400, 2000, 1500}));

  // Places from another screen are pulled back; rubbish keeps the current value.
  std::ofstream(settings.File()) << "[WindowPosition]\nProcData.Left=50000\nProcData.Top=abc\n"
                                    "ProcData.Width=3000\nProcData.Height=2000\n";
  WindowGeometry moved = Window({10, 20, 500, 500});
  RestoreWindowPosition(moved, settings);
  EXPECT_EQ(Of(moved), (Place{9000, 20, 3000, 2000}));
}

}  // namespace
}  // namespace quillon
