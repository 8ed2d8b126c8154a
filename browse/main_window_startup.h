// The main window as the start-up and exit sequences drive it: the model
// takes the check marks, menus, look, output options and tab stops; the face
// supplies what needs a real window (its place, showing it, opening the
// requested project, closing the other windows).
#pragma once

#include <string>

#include "browse/main_window_model.h"
#include "report/destination_choice.h"
#include "shell/startup.h"

namespace quillon {

class StartupWindow {
 public:
  virtual ~StartupWindow() = default;
  virtual PlacedWindow& Place() = 0;
  virtual void Show() = 0;
  virtual void OpenProject(int mode, const std::string& file) = 0;
  virtual void UnloadOtherWindows() {}
  virtual void EndProcess() {}
};

class MainWindowStartup : public StartupTarget {
 public:
  MainWindowStartup(MainWindowModel& model, StartupWindow& window)
      : model_(model), window_(window) {}

  void SetMenuChecked(CommandId item, bool checked) override {
    model_.SetMenuChecked(item, checked);
  }
  void SetMenuVisible(CommandId item, bool visible) override {
    model_.SetMenuVisible(item, visible);
  }
  void SetGray(bool gray) override { model_.SetGray(gray); }
  void SetPrinterFont(const StartupPrinterFont& font) override {
    model_.output().SetPrinterFont(
        PrinterFont{font.name, static_cast<float>(font.size), font.bold, font.italic});
  }
  void ShowDebugDestination(bool visible) override { model_.ShowDebugDestination(visible); }
  void SelectDestinationOption(int i) override { model_.SelectDestinationOption(i); }
  PlacedWindow& MainWindow() override { return window_.Place(); }
  void SetListTabStops(ListId list, const std::vector<int>& stops) override {
    model_.SetTabStops(list, stops);
  }
  void SetTitleAndShow() override {
    model_.RebuildCaption();
    window_.Show();
  }
  void OpenProject(int mode, const std::string& file) override { window_.OpenProject(mode, file); }
  void UnloadOtherWindows() override { window_.UnloadOtherWindows(); }
  void EndProcess() override { window_.EndProcess(); }

 private:
  MainWindowModel& model_;
  StartupWindow& window_;
};

}  // namespace quillon
