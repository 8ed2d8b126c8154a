// Helpers of the GUI tests: a fresh settings file, a running program with
// scripted dialogs, and answering the Qt dialogs that open modally.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "gui/application.h"
#include "platform/scripted_ui.h"

namespace quillon::gui {

struct RunningProgram {
  // Starts the program with the arguments (a project file, switches) and a
  // settings file of its own holding ini_text.
  explicit RunningProgram(std::vector<std::string> args = {}, const std::string& ini_text = "");
  ~RunningProgram();

  // Runs pending events until the analysis has ended (or a few seconds passed).
  void WaitForAnalysis();

  ScriptedUi ui;
  std::string ini_path;
  std::unique_ptr<Application> app;
};

// The next modal dialog that opens gets `act` called on it (from a timer).
void WhenDialogOpens(const QString& object_name, std::function<void(QWidget*)> act);
// Clicks a child button of a dialog by its object name.
void ClickChild(QWidget* dialog, const QString& name);

std::string SamplePath();

}  // namespace quillon::gui
