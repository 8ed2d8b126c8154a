// Starting other programs (editors, packers, the desktop's opener). Always an
// argument vector, never a command line handed to a shell, so no file name
// can change what is run.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace quillon {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts argv[0] (looked up on PATH when it has no slash) with the other
  // elements as its arguments and returns without waiting. False with
  // *error set when it could not be started.
  virtual bool Start(const std::vector<std::string>& argv, std::string* error) = 0;
  // The full path of a program found on PATH, empty when there is none.
  virtual std::string FindOnPath(const std::string& program) = 0;
};

class PosixProgramStarter : public ProgramStarter {
 public:
  bool Start(const std::vector<std::string>& argv, std::string* error) override;
  std::string FindOnPath(const std::string& program) override;
};

// Test double: records what would have been started.
class ScriptedProgramStarter : public ProgramStarter {
 public:
  std::vector<std::vector<std::string>> started;
  // Results of Start in order; true (started) when the queue is empty.
  std::deque<bool> results;
  std::string failure_text = "No such file or directory";
  std::map<std::string, std::string> on_path;

  bool Start(const std::vector<std::string>& argv, std::string* error) override;
  std::string FindOnPath(const std::string& program) override;
};

}  // namespace quillon
