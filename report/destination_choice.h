// The output options of the main window: the "Report to:" destination
// options and menu items, the display window number, the option toggles of
// the Options menu (enhanced display, dull gray look, Word dialect), the
// printer font, and the file chooser (the OutputFormat dialog, then a Save As
// dialog) behind "F&ile..." and "Editor...". The main window model drives
// it; the writer holds the state, the settings file keeps it between runs.
#pragma once

#include <string>

#include "platform/ui.h"
#include "report/destination.h"
#include "report/printer.h"

namespace quillon {

class OutputWriter;
class Settings;

// The modal `OutputFormat` dialog ("Save as", option group `FileType`).
// The view preselects *file_type, returns true for OK with the chosen
// option in *file_type, false for Cancel or closing.
class OutputFormatDialog {
 public:
  virtual ~OutputFormatDialog() = default;
  virtual bool Show(FileType* file_type) = 0;
};

// Captions of the `FileType` options, in FileType order.
inline constexpr const char* kFileTypeCaptions[kFileTypeCount] = {
    "&Text file", "&Windows Write file", "&Rich text format file (RTF)"};

// The printer font dialog keeps sizes within these points.
constexpr double kPrinterFontSmallest = 6.0;
constexpr double kPrinterFontLargest = 24.0;

class DestinationChoice {
 public:
  DestinationChoice(OutputWriter& writer, Ui& ui, const Settings& settings,
                    OutputFormatDialog& dialog);

  // --- The state in force (the writer's).
  Destination destination() const;
  // The `OutputType` option shown selected (0..4).
  int SelectedOption() const { return DestinationOption(destination()); }
  int display_number() const;
  bool enhanced_display() const;
  bool gray() const;
  bool use_word() const;
  const PrinterFont& printer_font() const;

  // --- What the user chooses.
  // Clicking `OutputType`(i), or menu `mOutputSwitch`(i); 2 and 3 ask for a
  // file first and change nothing when that is cancelled.
  void ChooseOutputType(int i);
  // Clicking `DisplayNr`(n) picks the display window and "&Display:".
  void ChooseDisplayNr(int n);
  // The Options menu's toggles: each flips its option, applies it and
  // stores it in the settings file.
  void ToggleEnhancedDisplay();
  void ToggleGray();
  void ToggleUseWord();
  // The printer font dialog's answer, stored in the settings file.
  void PrinterFontChosen(PrinterFont font);
  // The font dialog was left with OK. It opened on `shown`, the current font
  // or the installed font standing in for it; a font left as it was shown is
  // no choice, so the font in force and its settings stay as they are.
  // False when nothing changed.
  bool PrinterFontDialogAccepted(const PrinterFont& shown, const PrinterFont& chosen);

  // --- Start-up: the values the settings file and the command line gave;
  // nothing is written back.
  void SetEnhancedDisplay(bool on);
  void SetGray(bool on);
  void SetUseWord(bool on);
  void SetPrinterFont(const PrinterFont& font);
  // A destination without its click rule (the debug window switch).
  void SelectDestination(Destination destination);

  // The OutputFormat dialog and the Save As dialog; the chosen path, or ""
  // when either was cancelled or the path is a file of the project (which
  // the user is told). On a path, *file_type is the chosen type.
  std::string FileChooser(const std::string& title, FileType* file_type);

 private:
  OutputWriter& writer_;
  Ui& ui_;
  const Settings& settings_;
  OutputFormatDialog& dialog_;
};

}  // namespace quillon
