// What the main window's commands ask of the rest of the program: reports,
// other windows, the destination choice, settings. The desktop program binds
// it to the report builders and its windows; tests record the calls.
#pragma once

#include <cstdint>
#include <string>

#include "report/report_catalogue.h"

namespace quillon {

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
  virtual int ShowState() const = 0;  // 0 normal, 1 minimised, 2 maximised
  virtual void SetShowState(int state) = 0;
};

class MainWindowActions {
 public:
  virtual ~MainWindowActions() = default;

  // file and proc are table indices, 0 when nothing is selected.
  virtual void RunReport(ReportKind /*kind*/, int32_t /*file*/, int32_t /*proc*/) {}
  virtual void OpenWindow(WindowKind /*kind*/, int32_t /*file*/, int32_t /*proc*/) {}
  // The find-procedure dialog; the chosen procedure, or 0.
  virtual int32_t FindProcedure() { return 0; }
  // The open-project dialog, reading and analysing.
  virtual void OpenProject() {}
  // Closes every other window except the option dialogs of the list reports.
  virtual void UnloadOtherWindows() {}

  // Applies the destination rule for option i (file dialogs for 2 and 3) and
  // returns the destination in force afterwards (0..5).
  virtual int ChooseOutputType(int /*i*/) { return 0; }
  virtual int Destination() { return 0; }
  virtual void EnhancedDisplayChanged(bool /*checked*/) {}
  virtual void DisplayNumberChanged(int /*n*/) {}
  virtual void WordDialectChanged(bool /*checked*/) {}
  virtual void GrayChanged(bool /*checked*/) {}
  virtual void PrinterSetup() {}
  virtual void PrinterFont() {}

  virtual void WriteSetting(const std::string& /*section*/, const std::string& /*key*/,
                            const std::string& /*value*/) {}
  // Opens the help page at a topic; 0 is the contents.
  virtual void ShowHelp(int /*topic*/) {}
};

}  // namespace quillon
