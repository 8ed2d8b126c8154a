// The destination rules of the "Report to:" controls.
#include "report/destination_choice.h"

#include "report/output_writer.h"
#include "report/project_file_guard.h"
#include "shell/settings.h"

namespace quillon {
namespace {

struct FileTypeFilter {
  const char* filter;
  const char* extension;
};

constexpr FileTypeFilter kFilters[3] = {
    {"Text file (*.txt)|*.txt", "txt"},
    {"Write file (*.wri)|*.wri", "wri"},
    {"Rich text file (*.rtf)|*.rtf", "rtf"},
};

}  // namespace

DestinationChoice::DestinationChoice(OutputWriter& writer, Ui& ui, const Settings& settings,
                                     OutputFormatDialog& dialog)
    : writer_(writer), ui_(ui), settings_(settings), dialog_(dialog) {}

void DestinationChoice::LoadSettings() {
  writer_.SetGray(settings_.Read(kOutputGray));
  writer_.SetUseWord(settings_.Read(kOutputWinWord));
  writer_.SetEnhancedDisplayChecked(settings_.Read(kOptionsEnhancedDisplay));
  PrinterFont& font = writer_.printer_font();
  font.FontName = settings_.Read(kPrinterFontName);
  font.FontSize = static_cast<float>(settings_.Read(kPrinterFontSize));
  font.FontBold = settings_.Read(kPrinterFontBold);
  font.FontItalic = settings_.Read(kPrinterFontItalic);
  if (writer_.destination() == kToDisplay || writer_.destination() == kToEnhancedDisplay)
    writer_.SelectDisplay();
}

int DestinationChoice::SelectedOption() const {
  int16_t d = writer_.destination();
  return d == kToEnhancedDisplay ? kToDisplay : d;
}

void DestinationChoice::ChooseOutputType(int i) {
  if (i == kToFile || i == kToEditor) {
    int type = writer_.file_type();
    std::string name =
        FileChooser(i == kToFile ? "Choose File Type" : "Choose Editor and File Type", &type);
    // Only a chosen file changes anything: a type without its file would
    // write one format into a file of another.
    if (!name.empty()) {
      writer_.SetFileType(static_cast<int16_t>(type));
      writer_.SetFileName(name);
      writer_.SetDestination(static_cast<int16_t>(i));
    }
    ui_.SetHourglass(false);
    return;
  }
  if (i == kToDisplay)
    writer_.SelectDisplay();
  else if (i >= kToPrinter && i <= kToDebug)
    writer_.SetDestination(static_cast<int16_t>(i));
}

void DestinationChoice::ChooseDisplayNr(int n) {
  writer_.SetDisplayNumber(n);
  ChooseOutputType(kToDisplay);
}

void DestinationChoice::ToggleEnhancedDisplay() {
  const bool on = !writer_.enhanced_display_checked();
  writer_.SetEnhancedDisplayChecked(on);
  if (writer_.destination() == kToDisplay || writer_.destination() == kToEnhancedDisplay)
    writer_.SetDestination(on ? kToEnhancedDisplay : kToDisplay);
  settings_.Write(kOptionsEnhancedDisplay, on);
}

void DestinationChoice::ToggleGray() {
  writer_.SetGray(!writer_.gray());
  settings_.Write(kOutputGray, writer_.gray());
}

void DestinationChoice::ToggleUseWord() {
  writer_.SetUseWord(!writer_.use_word());
  settings_.Write(kOutputWinWord, writer_.use_word());
}

std::array<bool, 5> DestinationChoice::ReportToChecks() const {
  std::array<bool, 5> checks{};
  checks[SelectedOption()] = true;
  return checks;
}

std::string DestinationChoice::FileChooser(const std::string& title, int* file_type) {
  int type = settings_.Read(kOutputFileType);
  if (!dialog_.Show(&type)) return "";
  if (type < 0 || type > 2) type = 0;
  settings_.Write(kOutputFileType, type);

  FileDialogRequest request;
  request.title = title;
  request.filter = kFilters[type].filter;
  request.default_extension = kFilters[type].extension;
  request.flags = kSaveOverwritePrompt | kSaveHideReadOnly;
  FileDialogResult result = ui_.SaveFileDialog(request);
  if (!result.chosen || result.names.empty() || result.names[0].empty()) return "";
  if (!ProjectFileNamed(writer_.session(), result.names[0]).empty()) {
    ui_.Message(ProjectFileRefusal(result.names[0]), Icon::kExclamation);
    return "";
  }
  *file_type = type;
  return result.names[0];
}

}  // namespace quillon
