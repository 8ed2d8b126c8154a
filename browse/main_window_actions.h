// What the main window's commands ask of the rest of the program: reports,
// other windows and the dialogs that need a toolkit. The desktop program
// binds it to the report builders and its windows; tests record the calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "report/printer.h"
#include "shell/window_place.h"

#include "report/report_catalogue.h"

namespace quillon {

// What answers a window or dialog this program does not have.
inline constexpr char kWindowNotAvailable[] =
    "This window is not available in this version of Quillon.";

enum class WindowKind {
  kFileDetails,
  kProcedureDetails,
  kVariableBrowser,
  kComplexityList,
  kLoopList,
  kFileCallTree,
  kProcTreeAll,
  kProcTreeFile,
  kProcTreeProcedure,
  kHypertext,
  kConstantsModule,
  kArchive,
  kHypertextOptions,
  kAbout,
  kPictureList,  // the pictures of an FRX file
};

// Another window of the program, as minimising the main window sees it.
class ProgramWindow {
 public:
  virtual ~ProgramWindow() = default;
  virtual bool IsVisible() const = 0;
  virtual WindowState ShowState() const = 0;
  virtual void SetShowState(WindowState state) = 0;
};

class MainWindowActions {
 public:
  virtual ~MainWindowActions() = default;

  // file and proc are table indices, 0 when nothing is selected.
  virtual void RunReport(ReportKind /*kind*/, int32_t /*file*/, int32_t /*proc*/) {}
  // A report of what a window shows, its options gathered by the window.
  virtual void RunWindowReport(ReportKind /*kind*/, const ReportOptions& /*options*/) {}
  // False when this program has no such window; the model says so.
  virtual bool OpenWindow(WindowKind /*kind*/, int32_t /*file*/, int32_t /*proc*/) {
    return true;
  }
  // The hypertext viewer at file's proc with identifier highlighted (empty:
  // none). False when this program has no viewer.
  virtual bool OpenHypertext(int32_t file, int32_t proc, const std::string& /*identifier*/) {
    return OpenWindow(WindowKind::kHypertext, file, proc);
  }
  // The find-procedure dialog: the chosen procedure, or 0; nothing when the
  // program has no such dialog.
  virtual std::optional<int32_t> FindProcedure() { return 0; }
  // The open-project dialog, reading and analysing.
  virtual void OpenProject() {}
  // Closes every other window except the option dialogs of the list reports.
  virtual void UnloadOtherWindows() {}

  // The program's own help window at url (a file URL with the topic's
  // anchor), for when no browser can be started; note says why it shows
  // the page. False when the program has no such window.
  virtual bool ShowHelpWindow(const std::string& /*url*/, const std::string& /*note*/) {
    return false;
  }

  virtual void PrinterSetup() {}
  // The font dialog, opened on the current printer font or, when that is not
  // installed, on the font that stands in for it; what it showed and what
  // was chosen with OK, nothing when it was cancelled.
  virtual std::optional<PrinterFontAnswer> ChoosePrinterFont(const PrinterFont& /*current*/) {
    return std::nullopt;
  }
};

}  // namespace quillon
