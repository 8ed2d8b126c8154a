// A project's record and tables over the in-memory file system and the
// scripted Ui, with an observer that records the file-list lines and
// counters, for the project reader tests: no session, no analysis.
#pragma once

#include <map>
#include <string>

#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"
#include "project/analysis_observer.h"
#include "project/project_context.h"
#include "project/project_data.h"

namespace quillon {

class RecordingObserver : public AnalysisObserver {
 public:
  std::map<int32_t, std::string> file_lines;
  std::map<CounterId, int64_t> counters;
  bool binary_red = false;
  int file_list_cleared = 0;

  void FileListLine(int32_t file, const std::string& line) override { file_lines[file] = line; }
  void FileListLineChanged(int32_t file, const std::string& line) override {
    file_lines[file] = line;
  }
  void FileListCleared() override {
    ++file_list_cleared;
    file_lines.clear();
  }
  void Counter(CounterId counter, int64_t value) override { counters[counter] = value; }
  void BinaryFilesRed(bool red) override { binary_red = red; }
};

// The platform of the reader tests: "/" is current, the Windows directories
// are /win and /win/system.
inline void SetUpTestPlatform(Platform& platform, FileSystem& fs, Ui& ui) {
  platform.fs = &fs;
  platform.ui = &ui;
  platform.env.current_dir = "/";
  platform.env.windows_dir = "/win";
  platform.env.system_dir = "/win/system";
}

struct TestProject {
  MemoryFileSystem fs;
  ScriptedUi ui;
  RecordingObserver observer;
  Platform platform;
  ProjectInfo project;
  FileTable files;
  ControlTable controls;

  explicit TestProject(FileSystem* file_system = nullptr) {
    SetUpTestPlatform(platform, file_system ? *file_system : fs, ui);
  }
  ProjectContext Context() { return {platform, project, files, controls, observer}; }
};

}  // namespace quillon
