/*
 * Checks the path and word functions of the shell against literal expected results, with an
 * in-memory file system standing in where a function asks the disk. Full paths come out
 * upper-cased with forward slashes, so several tests also check that such a path still leads back
 * to the file or folder as it was added. In the table tests a failing row prints its input.
 */
#include "shell/paths.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"
#include "platform/platform.h"

namespace quillon {
namespace {

// An absolute name or one with a drive ignores the directory, while a relative directory is itself
// taken from env.current_dir: "rel" with "a.bas" gives /HOME/ANN/WORK/REL/A.BAS. Surplus ".."
// parts stop at the root, and an empty name gives the directory alone.
TEST(FullPathTest, Table) {
  MemoryFileSystem fs;
  Environment env;
  env.current_dir = "/home/ann/work";
  struct Case {
    const char* directory;
    const char* name;
    const char* expected;
  } cases[] = {
      {"/home/ann/vb", "Form1.frm", "/HOME/ANN/VB/FORM1.FRM"},
      {"/home/ann/vb", "..\\common\\Util.bas", "/HOME/ANN/COMMON/UTIL.BAS"},
      {"/home/ann/vb", "../common/./Util.bas", "/HOME/ANN/COMMON/UTIL.BAS"},
      {"/home/ann/vb/", "sub\\x.bas", "/HOME/ANN/VB/SUB/X.BAS"},
      {"/home/ann/vb", "\\etc\\x.ini", "/ETC/X.INI"},
      {"/home/ann/vb", "..\\..\\..\\..\\x.bas", "/X.BAS"},
      {"", "demo.mak", "/HOME/ANN/WORK/DEMO.MAK"},
      {"rel", "a.bas", "/HOME/ANN/WORK/REL/A.BAS"},
      {"/home/ann/vb", "C:\\WINDOWS\\SYSTEM\\X.VBX", "C:/WINDOWS/SYSTEM/X.VBX"},
      {"/home/ann/vb", "c:x.bas", "C:/X.BAS"},
      {"C:\\VB", "demo\\demo.mak", "C:/VB/DEMO/DEMO.MAK"},
      {"/home/ann/vb", "", "/HOME/ANN/VB"},
      {"/", "..", "/"},
      // Code page 1252 letters are raised; a UTF-8 folder keeps its encoding.
      {"/home/ann/vb", "M\xf3" "dulo1.bas", "/HOME/ANN/VB/M\xd3" "DULO1.BAS"},
      {"/home/ann/pr\xc3\xa9t", "a.bas", "/HOME/ANN/PR\xc3\xa9T/A.BAS"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FullPath(fs, env, c.directory, c.name), c.expected) << c.directory << " " << c.name;
}

TEST(FullPathTest, UpperCasePathStillOpens) {
  MemoryFileSystem fs;
  fs.AddFile("/home/ann/vb/Form1.frm", "VERSION 2.00\r\n");
  Environment env;
  std::string full = FullPath(fs, env, "/home/ann/vb", "form1.FRM");
  EXPECT_EQ(fs.Resolve(full), "/home/ann/vb/Form1.frm");
  // A drive means nothing here until it is mapped.
  std::string on_drive = FullPath(fs, env, "/home/ann/vb", "C:\\WINDOWS\\X.VBX");
  // Added before the drive is mapped, so the first Stat fails for want of the mapping and not for
  // want of the file.
  fs.AddFile("/dos/c/windows/x.vbx", "");
  EXPECT_FALSE(fs.Stat(on_drive).exists);
  fs.MapDrive('c', "/dos/c");
  EXPECT_TRUE(fs.Stat(on_drive).exists);
}

TEST(AddBackslashTest, Table) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"C:", "C:"}, {"/a/", "/a/"}, {"C:\\VB\\", "C:\\VB\\"},
               {"/a", "/a/"}, {"C:\\VB", "C:\\VB/"}};
  // A forward slash is what gets appended, even to a path written with backslashes. An empty text,
  // a bare drive and a path already ending in either separator stay as they are.
  for (const Case& c : cases) EXPECT_EQ(AddBackslash(c.in), c.out) << c.in;

  MemoryFileSystem fs;
  fs.AddFile("/p/demo.mak", "");
  // With a file system the function can tell a file from a folder: a file gives its folder, a
  // folder gives itself.
  EXPECT_EQ(AddBackslash(fs, "/p/demo.mak"), "/p/");
  EXPECT_EQ(AddBackslash(fs, "/p"), "/p/");
}

TEST(SplitPathTest, Table) {
  struct Case {
    const char* path;
    const char* drive;
    const char* directory;
    const char* file;
    const char* base;
    const char* ext;
  } cases[] = {
      {"C:\\VB\\DEMO.MAK", "C:", "\\VB", "DEMO.MAK", "DEMO", "MAK"},
      {"/HOME/A/B.C.FRM", "", "/HOME/A", "B.C.FRM", "B.C", "FRM"},
      {"/README", "", "/", "README", "README", ""},
      {"x.bas", "", "", "x.bas", "x", "bas"},
      {"C:ONE", "C:", "", "ONE", "ONE", ""},
      {"/dir.x/file", "", "/dir.x", "file", "file", ""},
  };
  // The directory loses its closing separator unless it is the root, and the extension starts at
  // the last dot of the file name, so the dot in "/dir.x/file" does not count.
  for (const Case& c : cases) {
    PathParts p;
    ASSERT_TRUE(SplitPath(c.path, &p));
    EXPECT_EQ(p.drive, c.drive) << c.path;
    EXPECT_EQ(p.directory, c.directory) << c.path;
    EXPECT_EQ(p.file_name, c.file) << c.path;
    EXPECT_EQ(p.base_name, c.base) << c.path;
    EXPECT_EQ(p.extension, c.ext) << c.path;
  }
  PathParts p;
  EXPECT_FALSE(SplitPath("", &p));
  EXPECT_EQ(DirectoryPart("C:\\VB\\DEMO.MAK"), "C:\\VB");
}

TEST(NextWordTest, SeparatorsStayWithTheWord) {
  std::string text = "/NOUSER32-X rest";
  // The word is also removed from the argument, which leaves "X rest" here. The leading slash does
  // not end the word.
  EXPECT_EQ(NextWord(text), "/NOUSER32-");
  EXPECT_EQ(NextWord(text), "X ");
  EXPECT_EQ(NextWord(text), "rest");
  EXPECT_EQ(text, "");
  EXPECT_EQ(NextWord(text), "");

  std::string lines = "a\nb";
  EXPECT_EQ(NextWord(lines), "a\n");
  EXPECT_EQ(lines, "b");

  std::string blanks = "Dim  x";  // two blanks make a word of one blank
  EXPECT_EQ(NextWord(blanks), "Dim ");
  EXPECT_EQ(NextWord(blanks), " ");
  EXPECT_EQ(NextWord(blanks), "x");
}

// A dialog opens in the project's folder as the disk spells it.
TEST(FolderOnDiskTest, TheFolderAsTheDiskSpellsIt) {
  MemoryFileSystem fs;
  fs.AddFile("/home/ann/VB/Demo/demo.vbp", "");
  EXPECT_EQ(FolderOnDisk(fs, "/HOME/ANN/VB/DEMO/DEMO.VBP"), "/home/ann/VB/Demo");
  // The file itself may be missing; the folder has to exist for a result.
  EXPECT_EQ(FolderOnDisk(fs, "/HOME/ANN/VB/DEMO/GONE.VBP"), "/home/ann/VB/Demo");
  EXPECT_EQ(FolderOnDisk(fs, "/HOME/BOB/X.VBP"), "");
  EXPECT_EQ(FolderOnDisk(fs, ""), "");
}

TEST(ChangeExtensionTest, Table) {
  EXPECT_EQ(ChangeExtension("/P/FORM1.FRM", "frx"), "/P/FORM1.frx");
  EXPECT_EQ(ChangeExtension("/P/DEMO", "vbp"), "/P/DEMO.vbp");
  EXPECT_EQ(ChangeExtension("/P.D/DEMO", "mak"), "/P.D/DEMO.mak");
  EXPECT_EQ(ChangeExtension("C:\\A.B\\X.ANL", "vbp"), "C:\\A.B\\X.vbp");
}

}  // namespace
}  // namespace quillon
