// A session over the in-memory file system and the scripted Ui, with an
// observer that records the file-list lines and counters, for the tests of
// the source reader and of opening a project.
#pragma once

#include "analysis/session.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"
#include "project/test_project.h"

namespace quillon {

struct TestSession {
  MemoryFileSystem fs;
  ScriptedUi ui;
  RecordingObserver observer;
  Platform platform;
  Session session{platform};

  explicit TestSession(FileSystem* file_system = nullptr) {
    SetUpTestPlatform(platform, file_system ? *file_system : fs, ui);
    session.observer = &observer;
  }
};

}  // namespace quillon
