// The rules of the main window's output options.
#include "report/destination_choice.h"

#include <algorithm>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "report/output_writer.h"
#include "report/project_file_guard.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace quillon {
namespace {

struct FileTypeFilter {
  const char* filter;
  const char* extension;
};

// Indexed by the FileType number, so the order must follow that enum.
constexpr FileTypeFilter kFilters[kFileTypeCount] = {
    {"Text file (*.txt)|*.txt", "txt"},
    {"Write file (*.wri)|*.wri", "wri"},
    {"Rich text file (*.rtf)|*.rtf", "rtf"},
};

bool IsDisplay(Destination d) {
  return d == Destination::kDisplay || d == Destination::kEnhancedDisplay;
}

}  // namespace

// Keeps references to all four objects, so they must outlive this one.
DestinationChoice::DestinationChoice(OutputWriter& writer, Ui& ui, const Settings& settings,
                                     OutputFormatDialog& dialog)
    : writer_(writer), ui_(ui), settings_(settings), dialog_(dialog) {}

Destination DestinationChoice::destination() const { return writer_.destination(); }
int DestinationChoice::display_number() const { return writer_.display_number(); }
bool DestinationChoice::enhanced_display() const { return writer_.enhanced_display_checked(); }
bool DestinationChoice::gray() const { return writer_.gray(); }
bool DestinationChoice::use_word() const { return writer_.use_word(); }
const PrinterFont& DestinationChoice::printer_font() const { return writer_.printer_font(); }

// The range check lets 0 to 4 through. For a file or the editor the chooser runs first, and an
// empty name from it leaves the type, name and destination as they were.
void DestinationChoice::ChooseOutputType(int i) {
  if (i < 0 || i >= kDestinationOptionCount) return;
  const Destination chosen = static_cast<Destination>(i);
  switch (chosen) {
    case Destination::kFile:
    case Destination::kEditor: {
      FileType type = writer_.file_type();
      std::string name = FileChooser(
          chosen == Destination::kFile ? "Choose File Type" : "Choose Editor and File Type", &type);
      // Only a chosen file changes anything: a type without its file would
      // write one format into a file of another.
      if (!name.empty()) {
        writer_.SetFileType(type);
        writer_.SetFileName(name);
        writer_.SetDestination(chosen);
      }
      // Cleared on both outcomes, a chosen file and a cancel.
      ui_.SetHourglass(false);
      return;
    }
    case Destination::kDisplay:
      writer_.SelectDisplay();
      return;
    case Destination::kPrinter:
    case Destination::kDebug:
      writer_.SetDestination(chosen);
      return;
    case Destination::kEnhancedDisplay:
      // Not reached, as the range check stops short of its value 5; the case keeps the switch
      // complete over the enum.
      return;  // no option of its own
  }
}

// Selecting the display as well brings the report back from a printer or file destination.
void DestinationChoice::ChooseDisplayNr(int n) {
  writer_.SetDisplayNumber(n);
  ChooseOutputType(static_cast<int>(Destination::kDisplay));
}

void DestinationChoice::SetEnhancedDisplay(bool on) {
  writer_.SetEnhancedDisplayChecked(on);
  // The checked state is recorded in either case, but a printer, file, editor or debug destination
  // is not replaced by a display.
  if (IsDisplay(writer_.destination()))
    writer_.SetDestination(on ? Destination::kEnhancedDisplay : Destination::kDisplay);
}

void DestinationChoice::SetGray(bool on) { writer_.SetGray(on); }
void DestinationChoice::SetUseWord(bool on) { writer_.SetUseWord(on); }
void DestinationChoice::SetPrinterFont(const PrinterFont& font) { writer_.printer_font() = font; }
void DestinationChoice::SelectDestination(Destination destination) {
  writer_.SetDestination(destination);
}

// The setting is written from what the writer reports after the change, so the file and the writer
// agree.
void DestinationChoice::ToggleEnhancedDisplay() {
  SetEnhancedDisplay(!enhanced_display());
  settings_.Write(kOptionsEnhancedDisplay, enhanced_display());
}

void DestinationChoice::ToggleGray() {
  SetGray(!gray());
  settings_.Write(kOutputGray, gray());
}

void DestinationChoice::ToggleUseWord() {
  SetUseWord(!use_word());
  settings_.Write(kOutputWinWord, use_word());
}

// The writer keeps a fraction while the settings file gets whole points: 11.5 stays in force and
// is stored as 11. The clamp comes first, so 4.5 becomes 6 and 36 becomes 24 in both places.
void DestinationChoice::PrinterFontChosen(PrinterFont font) {
  font.FontSize = static_cast<float>(
      std::clamp(static_cast<double>(font.FontSize), kPrinterFontSmallest, kPrinterFontLargest));
  SetPrinterFont(font);
  settings_.Write(kPrinterFontName, font.FontName);
  settings_.Write(kPrinterFontSize, static_cast<int32_t>(font.FontSize));
  settings_.Write(kPrinterFontBold, font.FontBold);
  settings_.Write(kPrinterFontItalic, font.FontItalic);
}

bool DestinationChoice::PrinterFontDialogAccepted(const PrinterFont& shown,
                                                  const PrinterFont& chosen) {
  if (EqualsNoCase(chosen.FontName, shown.FontName) && chosen.FontSize == shown.FontSize &&
      chosen.FontBold == shown.FontBold && chosen.FontItalic == shown.FontItalic) {
    return false;
  }
  PrinterFontChosen(chosen);
  return true;
}

// Asks for the format, then for the file. *file_type is written just before the successful return,
// so the caller's value survives a cancel in either dialog and a refused path.
std::string DestinationChoice::FileChooser(const std::string& title, FileType* file_type) {
  int stored = settings_.Read(kOutputFileType);
  FileType type = static_cast<FileType>(stored);
  if (!dialog_.Show(&type)) return "";
  int chosen = static_cast<int>(type);
  // A number outside the table falls back to text before it indexes kFilters.
  if (chosen < 0 || chosen >= kFileTypeCount) chosen = 0;
  // Stored as soon as the format dialog is accepted, so the next call preselects it even when Save
  // As is then cancelled.
  settings_.Write(kOutputFileType, chosen);

  FileDialogRequest request;
  request.title = title;
  request.filter = kFilters[chosen].filter;
  request.default_extension = kFilters[chosen].extension;
  request.flags = kSaveOverwritePrompt | kSaveHideReadOnly;
  // Where the last report went, else beside the project.
  const Session& session = writer_.session();
  FileSystem& fs = *session.platform.fs;
  request.initial_directory = FolderOnDisk(fs, writer_.file_name());
  if (request.initial_directory.empty()) {
    request.initial_directory = FolderOnDisk(fs, session.project.FileName);
  }
  FileDialogResult result = ui_.SaveFileDialog(request);
  if (!result.chosen || result.names.empty() || result.names[0].empty()) return "";
  // A non-empty answer means the path belongs to the project. The user gets a message, and the
  // caller sees the same empty name as after a cancel.
  if (!ProjectFileNamed(writer_.session(), result.names[0]).empty()) {
    ui_.Message(ProjectFileRefusal(result.names[0]), Icon::kExclamation);
    return "";
  }
  *file_type = static_cast<FileType>(chosen);
  return result.names[0];
}

}  // namespace quillon
