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

// The frame a window manager adds counts: on a 1280 x 800 screen with a
// panel of 40 pixels at the top (twips, 15 to a pixel), a window whose
// frame adds 10 across and 30 down keeps its frame and scroll bars inside.
TEST(WindowPlaceTest, TheFrameAndTheAreasOriginCount) {
  struct Case {
    const char* what;
    Place requested, expected;
  } cases[] = {
      {"fits", {3000, 3000, 6000, 4500}, {3000, 3000, 6000, 4500}},
      {"below the bottom edge", {3000, 9000, 6000, 4500}, {3000, 7050, 6000, 4500}},
      {"right of the right edge", {15000, 3000, 6000, 4500}, {13050, 3000, 6000, 4500}},
      {"above the panel", {-300, 0, 6000, 4500}, {0, 600, 6000, 4500}},
      {"taller than the area", {0, 0, 6000, 20000}, {0, 600, 6000, 10950}},
      {"wider than the area", {0, 900, 30000, 4500}, {0, 900, 19050, 4500}},
  };
  for (const Case& c : cases) {
    WindowGeometry w = Window({0, 0, 3000, 3000});
    w.screen = {19200, 11400, 0, 600};
    w.frame = {150, 450};
    PlaceWindow(w, c.requested.left, c.requested.top, c.requested.width, c.requested.height);
    EXPECT_EQ(Of(w), c.expected) << c.what;
  }

  // The display windows' corner, and the middle, frame included.
  WindowGeometry w = Window({0, 0, 6000, 4500});
  w.screen = {19200, 11400, 0, 600};
  w.frame = {150, 450};
  PlaceAtBottomRight(w);
  EXPECT_EQ(Of(w), (Place{13050, 7050, 6000, 4500}));
  CenterWindow(w);
  EXPECT_EQ(Of(w), (Place{6525, 3825, 6000, 4500}));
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

  // A place saved on a larger screen comes back inside this one, its frame
  // with it; the window that stands outside after all is pulled in too.
  std::ofstream(settings.File()) << "[WindowPosition]\nProcData.Left=9000\nProcData.Top=8000\n"
                                    "ProcData.Width=6000\nProcData.Height=12000\n";
  WindowGeometry framed = Window({0, 0, 500, 500});
  framed.frame = {150, 450};
  RestoreWindowPosition(framed, settings);
  EXPECT_EQ(Of(framed), (Place{5850, 0, 6000, 8550}));
  framed.Move(11000, -100, 6000, 2000);
  KeepInside(framed);
  EXPECT_EQ(Of(framed), (Place{5850, 0, 6000, 2000}));
}

}  // namespace
}  // namespace quillon
