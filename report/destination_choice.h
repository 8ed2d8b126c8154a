// The "Report to:" choice of the main window: the destination options and
// menu items, the enhanced display and look toggles, and the file chooser
// (the OutputFormat dialog, then a Save As dialog) behind "F&ile..." and
// "Editor...". The main window binds this model; the writer holds the state.
#pragma once

#include <array>
#include <string>

#include "platform/ui.h"

namespace quillon {

class OutputWriter;
class Settings;

// The modal `OutputFormat` dialog ("Save as", option group `FileType`).
// The view preselects *file_type, returns true for OK with the chosen
// option in *file_type, false for Cancel or closing.
class OutputFormatDialog {
 public:
  virtual ~OutputFormatDialog() = default;
  virtual bool Show(int* file_type) = 0;
};

// Captions of the `FileType` options and the Save As filters per type.
inline constexpr const char* kFileTypeCaptions[3] = {
    "&Text file", "&Windows Write file", "&Rich text format file (RTF)"};

// Save dialog flags: confirm overwriting, hide the read-only box.
constexpr int kSaveOverwritePrompt = 2;
constexpr int kSaveHideReadOnly = 4;

class DestinationChoice {
 public:
  DestinationChoice(OutputWriter& writer, Ui& ui, const Settings& settings,
                    OutputFormatDialog& dialog);

  // Start-up: check marks of the look and Word items, the enhanced display
  // mode and the printer font from the settings file.
  void LoadSettings();

  // The `OutputType` option shown selected (0..4): the destination's, with
  // the enhanced display shown as "&Display:".
  int SelectedOption() const;
  // Clicking `OutputType`(i), or menu `mOutputSwitch`(i).
  void ChooseOutputType(int i);
  // Clicking `DisplayNr`(n) picks the display window and "&Display:".
  void ChooseDisplayNr(int n);
  void ToggleEnhancedDisplay();
  void ToggleGray();
  void ToggleUseWord();
  // Check marks of the five "Report &to" items, as the menu opens.
  std::array<bool, 5> ReportToChecks() const;

  // The OutputFormat dialog and the Save As dialog; the chosen path, or ""
  // when either was cancelled or the path is a file of the project (which
  // the user is told). On a path, *file_type is the chosen type.
  std::string FileChooser(const std::string& title, int* file_type);

 private:
  OutputWriter& writer_;
  Ui& ui_;
  const Settings& settings_;
  OutputFormatDialog& dialog_;
};

}  // namespace quillon
