// Test support for the browsing windows: actions that record what the
// windows ask of the program, and the fixture project of testdata/
// browse_windows analysed in memory.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/refs_test_project.h"
#include "browse/main_window_actions.h"

namespace quillon {

struct WindowCall {
  std::string what;  // "report", "window", "find"
  int kind = 0;
  int32_t file = 0;
  int32_t proc = 0;
  bool operator==(const WindowCall&) const = default;
};

inline WindowCall ReportCall(ReportKind k, int32_t f, int32_t p) {
  return {"report", static_cast<int>(k), f, p};
}
inline WindowCall WindowOpened(WindowKind k, int32_t f, int32_t p) {
  return {"window", static_cast<int>(k), f, p};
}

// Records every request; the windows it has are the two detail windows.
class RecordingWindowActions : public MainWindowActions {
 public:
  std::vector<WindowCall> calls;
  std::optional<int32_t> found = 0;  // the find dialog's answer

  void RunReport(ReportKind kind, int32_t file, int32_t proc) override {
    calls.push_back(ReportCall(kind, file, proc));
  }
  void RunWindowReport(ReportKind kind, const ReportOptions& options) override {
    calls.push_back(ReportCall(kind, 0, 0));
    report_options = options;
  }
  ReportOptions report_options;  // of the last window report
  bool OpenWindow(WindowKind kind, int32_t file, int32_t proc) override {
    calls.push_back(WindowOpened(kind, file, proc));
    return kind == WindowKind::kFileDetails || kind == WindowKind::kProcedureDetails;
  }
  bool OpenHypertext(int32_t file, int32_t proc, const std::string& ident) override {
    identifier = ident;
    return MainWindowActions::OpenHypertext(file, proc, ident);
  }
  std::string identifier;  // of the last hypertext opened
  std::optional<int32_t> FindProcedure() override {
    calls.push_back({"find", 0, 0, 0});
    return found;
  }
};

// testdata/browse_windows: an MDI form, an MDI child with a control array,
// a module with two Declares of one library, and a class with properties.
struct BrowseProject : RefsProject {
  BrowseProject() { Load(*this, "browse_windows", "BROWSE.VBP"); }
  int32_t Library() {
    for (int32_t f = 1; f <= session.files.FileCount; ++f) {
      if (session.files[f].IsDeclaredLibrary) return f;
    }
    ADD_FAILURE() << "no library";
    return 0;
  }
};

// The sample project of samples/inventory.
struct SampleProject : RefsProject {
  SampleProject() {
    AddFolder("samples/inventory");
    Open("INVENTRY.VBP");
  }
};

}  // namespace quillon
