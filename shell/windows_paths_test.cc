#include <gtest/gtest.h>

#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "shell/paths.h"

namespace quillon {
namespace {

// On Windows a UNC root ("\\SERVER\SHARE") stays the root of a path, as a
// drive letter does.
TEST(WindowsFullPathTest, UncRootsAreKept) {
  MemoryFileSystem fs;
  Environment env;
  env.current_dir = "C:\\work";
  const struct {
    const char* directory;
    const char* name;
    const char* expected;
  } cases[] = {
      {"", "\\\\server\\share\\vb\\demo.vbp", "//SERVER/SHARE/VB/DEMO.VBP"},
      {"\\\\server\\share\\vb", "..\\..\\..\\x.bas", "//SERVER/SHARE/X.BAS"},
      {"\\\\server\\share\\vb", "\\lib\\x.bas", "//SERVER/SHARE/LIB/X.BAS"},
      {"//server/share/vb", "sub/x.bas", "//SERVER/SHARE/VB/SUB/X.BAS"},
      {"\\\\server\\share\\vb", "D:\\x.bas", "D:/X.BAS"},
      {"", "x.bas", "C:/WORK/X.BAS"},
      {"", "\\x.bas", "C:/X.BAS"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FullPath(fs, env, c.directory, c.name), c.expected) << c.directory << " " << c.name;
}

}  // namespace
}  // namespace quillon
