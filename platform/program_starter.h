// Starting other programs (editors, packers, the desktop's opener). Always an
// argument vector, never a command line handed to a shell, so no file name
// can change what is run.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace quillon {

// How a program is run beyond its arguments.
struct RunOptions {
  // Its working directory; empty: this program's own.
  std::string directory;
  // Standard input from /dev/null, so a program that asks a question ends
  // with an error instead of waiting for an answer nobody gives.
  bool no_input = false;
  // Return only when it has ended, with its exit status.
  bool wait = false;
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts argv[0] (looked up on PATH when it has no slash) with the other
  // elements as its arguments and returns without waiting. False with
  // *error set when it could not be started.
  virtual bool Start(const std::vector<std::string>& argv, std::string* error) = 0;
  // The same with options. With options.wait, *exit_status receives the
  // program's exit status (128 + the signal number when a signal ended it).
  // A starter that cannot honour the options says so and starts nothing.
  virtual bool Run(const std::vector<std::string>& argv, const RunOptions& options,
                   int* exit_status, std::string* error);
  // The full path of a program found on PATH, empty when there is none.
  virtual std::string FindOnPath(const std::string& program) = 0;
};

class PosixProgramStarter : public ProgramStarter {
 public:
  bool Start(const std::vector<std::string>& argv, std::string* error) override;
  bool Run(const std::vector<std::string>& argv, const RunOptions& options, int* exit_status,
           std::string* error) override;
  std::string FindOnPath(const std::string& program) override;
};

// Test double: records what would have been started.
class ScriptedProgramStarter : public ProgramStarter {
 public:
  std::vector<std::vector<std::string>> started;
  std::vector<RunOptions> options;  // one per start, the defaults for Start
  // Results of Start in order; true (started) when the queue is empty.
  std::deque<bool> results;
  // Exit statuses of the runs that wait, in order; 0 when the queue is empty.
  std::deque<int> exit_statuses;
  std::string failure_text = "No such file or directory";
  std::map<std::string, std::string> on_path;

  bool Start(const std::vector<std::string>& argv, std::string* error) override;
  bool Run(const std::vector<std::string>& argv, const RunOptions& options, int* exit_status,
           std::string* error) override;
  std::string FindOnPath(const std::string& program) override;
};

}  // namespace quillon
