// The declarations-and-comments excerpt: the comment block and first code
// lines of a procedure (or the Declare of a DLL procedure), read back from
// its source file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

struct Session;
class OutputWriter;
class InputFile;
class LineReader;

// Writes the excerpts of one report. A report of many procedures meets
// those of a file one after the other and in text order, so the file of
// the last excerpt stays open and is read on forward: each file is found
// and opened once per report, not once per procedure.
class ExcerptReader {
 public:
  explicit ExcerptReader(Session& session);
  ~ExcerptReader();
  ExcerptReader(const ExcerptReader&) = delete;
  ExcerptReader& operator=(const ExcerptReader&) = delete;

  // Writes the excerpt of procedure entry `proc`. A source file that cannot
  // be opened leaves the excerpt empty.
  void Write(OutputWriter& out, int32_t proc);

 private:
  // The reader of `file` placed at `position`, or null when the file cannot
  // be opened or read there.
  LineReader* ReaderAt(int32_t file, int64_t position);
  void Close();

  Session& session_;
  // DllDeclarationsByProc's answer, built at the first DLL procedure.
  std::vector<int32_t> dll_declarations_;
  bool dll_declarations_built_ = false;
  int32_t open_file_ = 0;   // file index of `file_`; 0 when none is open
  bool open_failed_ = false;  // `open_file_` could not be opened
  std::unique_ptr<InputFile> file_;
  std::unique_ptr<LineReader> reader_;
};

}  // namespace quillon
