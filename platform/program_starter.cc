// What every starter shares, and the test double.
#include "platform/program_starter.h"

namespace quillon {

// Serves starters that implement Start alone: plain options are passed on to it, others are
// refused before anything starts. A request to wait never gets past the check, so exit_status can
// be ignored.
bool ProgramStarter::Run(const std::vector<std::string>& argv, const RunOptions& options,
                         int* /*exit_status*/, std::string* error) {
  if (options.directory.empty() && !options.no_input && !options.wait) return Start(argv, error);
  if (error) *error = "Programs cannot be run with these options here";
  return false;
}

bool ScriptedProgramStarter::Start(const std::vector<std::string>& argv, std::string* error) {
  return Run(argv, RunOptions{}, nullptr, error);
}

bool ScriptedProgramStarter::Run(const std::vector<std::string>& argv, const RunOptions& run,
                                 int* exit_status, std::string* error) {
  // Recorded before the outcome is decided, so failed starts appear too and started and options
  // keep matching indexes.
  started.push_back(argv);
  options.push_back(run);
  bool ok = true;
  if (!results.empty()) {
    ok = results.front();
    results.pop_front();
  }
  if (!ok) {
    if (error) *error = failure_text;
    return false;
  }
  if (run.wait) {
    int status = 0;
    // Taken only by a run that succeeds and waits; a queued 3 outlasts other runs until such a one
    // comes.
    if (!exit_statuses.empty()) {
      status = exit_statuses.front();
      exit_statuses.pop_front();
    }
    if (exit_status) *exit_status = status;
  }
  return true;
}

std::string ScriptedProgramStarter::FindOnPath(const std::string& program) {
  auto it = on_path.find(program);
  return it == on_path.end() ? "" : it->second;
}

}  // namespace quillon
