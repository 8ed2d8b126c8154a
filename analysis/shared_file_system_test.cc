#include "analysis/shared_file_system.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace quillon {
namespace {

// The lock in front must not change an answer: calls a wrapper forgets fall
// back to the interface's plain defaults, which tell less (an empty folder
// from one that cannot be listed) or nothing (a folder not made).
TEST(SharedFileSystem, AnswersAsTheFileSystemBehind) {
  MemoryFileSystem memory;
  memory.AddFile("/p/MAIN.BAS", "x");
  memory.AddDirectory("/p/empty");
  SharedFileSystem shared(memory);
  std::vector<std::string> names;
  EXPECT_TRUE(shared.ListEntries("/p/empty", &names));
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(shared.ListEntries("/p/none", &names));
  EXPECT_TRUE(shared.ListEntries("/p", &names));
  EXPECT_EQ(names, memory.List("/p"));
  std::string error;
  EXPECT_TRUE(shared.MakeDirectory("/p/site", &error)) << error;
  EXPECT_TRUE(memory.Stat("/p/site").is_directory);
  EXPECT_EQ(shared.Resolve("/P/main.bas"), memory.Resolve("/P/main.bas"));
}

}  // namespace
}  // namespace quillon
